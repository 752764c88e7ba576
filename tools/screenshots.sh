#!/usr/bin/env bash
# Takes the interface screenshots in docs/ at 1280x720 and at a phone's 2400x1080: the menu, the
# level map, the paint shop and the garage from docs/menu-walk.txt, and the clear panel after the
# reference driver finishes level 1. Run after a release build; needs xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/apps/skyway/skyway
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 1280x720 2400x1080; do
  run() {
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$game" --screen "$size" \
      --no-fill "$@"
  }
  sed "s|/tmp/\([a-z-]*\)\.png|$work/\1.png|" docs/menu-walk.txt > "$work/walk.txt"
  run --data-dir "$work/menu-$size" --script "$work/walk.txt"
  for shot in menu level-map paint garage; do cp "$work/$shot.png" "docs/$shot-$size.png"; done
  run --data-dir "$work/clear-$size" --scene 3 --autopilot --frames 2400 \
    --screenshot "docs/clear-$size.png"
done
