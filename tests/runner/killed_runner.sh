#!/bin/sh
# A runner killed in the middle of a script takes the script's child process with it.
set -eu
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'load 1\nframes 2000000000\n' > "$dir/endless.sim"
"$runner" "$dir/endless.sim" > "$dir/out" &
parent=$!

# The child's pid, from the process table (no ps needed).
child=
for _ in $(seq 200); do
  for status in /proc/[0-9]*/status; do
    if grep -q "^PPid:[[:space:]]*$parent\$" "$status" 2>/dev/null; then
      child=$(basename "$(dirname "$status")")
    fi
  done
  [ -n "$child" ] && break
  sleep 0.05
done
if [ -z "$child" ]; then
  echo "the runner started no child"
  kill -KILL "$parent"
  exit 1
fi

kill -KILL "$parent"
wait "$parent" 2>/dev/null || true
# Ended means gone, or a zombie that nobody has reaped yet.
for _ in $(seq 200); do
  state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$child/status" 2>/dev/null || true)
  if [ -z "$state" ] || [ "$state" = Z ]; then
    echo "child $child ended with the runner"
    exit 0
  fi
  sleep 0.05
done
echo "child $child still running after the runner was killed"
kill -KILL "$child"
exit 1
