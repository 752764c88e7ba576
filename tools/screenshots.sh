#!/usr/bin/env bash
# Takes the screenshots in docs/ at 1280x720 and at a phone's 2400x1080: the menu, the level map,
# the paint shop and the garage from docs/menu-walk.txt, the clear panel after the reference driver
# finishes level 1, the car in the air over level 17's first jump and landing from it with its
# dust, and level 55's first landing, on the car's belly, with its sparks. Run after a release
# build; needs xvfb-run and sqlite3.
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
  # A level from a store that has it as the current level; its jumps are timed from the moment
  # the driving controls come on screen (game time follows the clock here). Level 17's first
  # jump for the air and the dust; level 55's first landing comes down on the car's belly,
  # which scrapes the road for a tenth of a second.
  for level in 17 55; do
    run --data-dir "$work/level$level-$size" --scene 3 --frames 2 >/dev/null
    sqlite3 "$work/level$level-$size/prefs.db" "INSERT OR REPLACE INTO prefs (key, value) VALUES
      ('CampaignCurrentLevel', $level), ('CampaignUnlockedLevels', $level)"
  done
  # One shot a run, so that writing the first does not delay the second.
  for shot in air:17:7.0 landing:17:7.65 sparks:55:7.65; do
    IFS=: read -r name level at <<< "$shot"
    printf '%s\n' "until VehicleCanvas/Gas" "wait $at" "shot $work/$name.png" quit > "$work/jump.txt"
    run --data-dir "$work/level$level-$size" --scene 3 --autopilot --script "$work/jump.txt"
  done
  for shot in air landing sparks; do cp "$work/$shot.png" "docs/$shot-$size.png"; done
done
