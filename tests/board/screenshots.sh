#!/bin/sh
# Portrait and landscape screenshots of the board for the docs:
#   tests/board/screenshots.sh BUILD_DIR
# A fresh data folder and no first-launch guide, so the pictures show a new
# deal whatever this machine has saved.
set -e
build=${1:-build}
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%s\n' 'prefs set AutoFirst 1' 'prefs set _LockScreen 0' 'wait 7' "screenshot $root/docs/img/board-portrait.png" \
  'resize 2340x1080' 'wait 0.6' "screenshot $root/docs/img/board-landscape.png" quit |
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/spider" --headless --size 1080x2340 --inset 80 --seed 7 \
    --data-dir "$data" --script - >/dev/null
