#!/usr/bin/env bash
# The share of one core the game takes over 10 s of stage 1, under a private
# Xvfb, from /proc utime + stime, with each thread's part in ticks (1/100 s).
#   scripts/cpu.sh [runs] [game options]     e.g. scripts/cpu.sh 5 --scale 2
# Builds the Release game in build/ first; prints each run and the median.
# Each run reaches play as the end-to-end tests do, on a fresh copy of the game.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
runs="${1:-5}"
shift || true
scale=1
[ "${1:-}" = "--scale" ] && scale="${2:-1}"

cmake_configure release >/dev/null
cmake_build release catwing >/dev/null

trap stop_xvfb EXIT   # until the end-to-end library takes the cleanup over
# CATWING_XVFB picks the display number (one of 130 to 160 that is free otherwise)
# shellcheck disable=SC2086
start_xvfb "$((640 * scale))x$((480 * scale))x16" ${CATWING_XVFB:-$(seq 130 160)}
audio="${SDL_AUDIODRIVER:-disk}"
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh" "$root/build/game"
export SDL_AUDIODRIVER="$audio"

threads() { for t in /proc/"$GAME_PID"/task/*; do echo "$(basename "$t") $(cat "$t/comm") $(cpu_ticks "$t/stat")"; done; }

shares=()
for run in $(seq "$runs"); do
  copy_game
  start_game "$@"
  wait_window
  start_playing "$scale"
  w="$(window_id)"
  xdotool keydown --window "$w" space   # player 1 keeps shooting
  sleep 0.5
  threads >"$WORK/a"
  t0=$(cpu_ticks)
  sleep 10
  t1=$(cpu_ticks)
  threads >"$WORK/b"
  share=$(awk "BEGIN{print ($t1 - $t0) / ($(getconf CLK_TCK) * 10) * 100}")
  shares+=("$share")
  echo "run $run: $share % of a core ($(join "$WORK/a" "$WORK/b" | awk '{printf "%s %d, ", $2, $5 - $3}' | sed 's/, $//'))"
  xdotool keyup --window "$w" space
  stop_game
done
printf '%s\n' "${shares[@]}" | sort -n | awk '{v[NR] = $1} END {print "median: " v[int((NR + 1) / 2)] " % of a core"}'
