#!/usr/bin/env bash
# Peak resident memory of the game, headless and in a window under Xvfb, at
# a phone's two sizes, for a first launch (a fresh data directory) and a
# returning player (the same directory again); and the window's CPU while it
# sits idle for 20 s. The figures of docs/engine.md ("Memory") come from here.
#
#   tools/memory-figures.sh [EXE] [extra game options...]
#
# Needs /usr/bin/time and xvfb-run (Debian: time, xvfb). Headless runs play
# 10 s of game time and quit; window runs settle for 12 s, are measured idle
# for 20 s, then get SIGTERM (SDL turns it into a quit).
set -uo pipefail
exe=${1:-build/spider}
shift || true
extra=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peak() { awk '/Maximum resident/ {printf "%.1f", $6 / 1000}' "$1"; }

for size in 450x800 1080x2340; do
  data="$work/headless-$size"
  for run in first returning; do
    printf 'wait 10\nquit\n' | /usr/bin/time -v -o "$work/time" "$exe" --headless --size "$size" --seed 5 --lang en \
      --data-dir "$data" --script - "${extra[@]}" >/dev/null 2>&1
    echo "headless $size $run: $(peak "$work/time") MB"
  done
  data="$work/window-$size"
  for run in first returning; do
    xvfb-run -a -s "-screen 0 1200x2400x24" bash -c '
      /usr/bin/time -v -o "$1/time" "$2" --size "$3" --seed 5 --lang en --data-dir "$4" "${@:5}" >/dev/null 2>&1 &
      sleep 1
      pid=$(pgrep -P $!)  # the game, under time
      sleep 11
      a=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
      sleep 20
      b=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
      echo $((b - a)) > "$1/idle"
      kill -TERM "$pid"
      wait' _ "$work" "$exe" "$size" "$data" "${extra[@]}"
    ticks=$(cat "$work/idle")
    hz=$(getconf CLK_TCK)
    echo "window $size $run: $(peak "$work/time") MB, idle CPU $(awk -v t="$ticks" -v hz="$hz" 'BEGIN {printf "%.2f", 100 * t / hz / 20}') % of a core"
  done
done
