#!/usr/bin/env bash
# The browser build's driving frame rate beside the window's, alternated run by run on the same
# cores (the host's speed swings within minutes, so each pair is measured back to back):
#   tools/web-side-by-side.sh [ROUNDS] [SECONDS]
# Level 1 at 1280x720: headless Chromium through tools/web-measure.js --drive (as the page
# plays, then held at full size), then the window under Xvfb with --bench (capped as the game
# plays, then uncapped). CORES (default 2,3) picks
# the cores; WEB_SITE and BUILD the builds (default build/web/site and build/release).
set -u
cd "$(dirname "$0")/.."
rounds=${1:-5}
seconds=${2:-6}
cores=${CORES:-2,3}
site=${WEB_SITE:-build/web/site}
game=${BUILD:-build/release}/apps/skyway/skyway
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy

native() {
    xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cores" "$game" --screen 1280x720 \
        --no-fill --bench "$seconds" --bench-level 1 "$@" 2>/dev/null | grep -E '^driven'
}

for ((round = 1; round <= rounds; round++)); do
    echo "round $round"
    for size in "" --full-size; do
        taskset -c "$cores" node tools/web-measure.js "$site" --visits 1 --drive "$seconds" $size |
            grep -E '^(driving|web-measure)'
    done
    native
    native --uncapped
done
