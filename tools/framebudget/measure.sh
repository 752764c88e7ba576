#!/usr/bin/env bash
# The window's frame-rate figures in one run: levels 1, 30 and 60 at the cap, uncapped beside the
# reference scene, the phone's 2400x1080 and the high quality. On two cores, as the goals are set:
#   tools/framebudget/measure.sh [BUILD_DIR] [SECONDS]
# CORES (default 0,1) picks the cores.
set -u
build=${1:-build/release}
seconds=${2:-10}
cores=${CORES:-0,1}
game=$build/apps/skyway/skyway
reference=$build/bench/skyway-reference-scene
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy

run() {  # SCREEN, then the command
    local screen=$1
    shift
    xvfb-run -a -s "-screen 0 ${screen}x24" taskset -c "$cores" "$@" 2>/dev/null |
        grep -E '^(level|driven|passes|reference)'
}

run 1280x720 "$reference" --frames 600
run 1280x720 "$game" --bench "$seconds" --uncapped
for level in 1 30 60; do
    run 1280x720 "$game" --bench "$seconds" --bench-level "$level"
done
run 1280x720 "$game" --bench "$seconds" --bench-quality high
run 2400x1080 "$reference" --screen 2400x1080 --frames 300
for level in 1 30 60; do
    run 2400x1080 "$game" --screen 2400x1080 --bench "$seconds" --bench-level "$level"
done
run 1280x720 "$reference" --frames 600
