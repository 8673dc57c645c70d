#!/usr/bin/env bash
# The share of one core the game takes over 10 s of stage 1, under a private
# Xvfb, from /proc utime + stime, with each thread's part in ticks (1/100 s).
#   scripts/cpu.sh [runs] [game options]     e.g. scripts/cpu.sh 5 --scale 2
# Builds the Release game in build/ first; prints each run and the median.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
shift || true
scale=1
[ "${1:-}" = "--scale" ] && scale="${2:-1}"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCATWING_TESTS=OFF -DCATWING_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target catwing >/dev/null

work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# CATWING_XVFB picks the display number (one of 130 to 160 that is free otherwise)
for n in ${CATWING_XVFB:-$(seq 130 160)}; do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 "$((640 * scale))x$((480 * scale))x16" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=":$n"
    break
  fi
done
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}" SDL_DISKAUDIOFILE="$work/sound.raw"

ticks() { awk '{print $14 + $15}' "$1"; }
threads() { for t in /proc/"$game"/task/*; do echo "$(basename "$t") $(cat "$t/comm") $(ticks "$t/stat")"; done; }
key() { xdotool keydown --window "$1" "$2"; sleep 0.15; xdotool keyup --window "$1" "$2"; }

shares=()
for run in $(seq "$runs"); do
  rm -rf "$work/game"
  cp -r "$root/build/game" "$work/game"
  (cd "$work" && exec "$work/game/catwing" "$@" >/dev/null 2>&1) &
  game=$!
  w=""
  for _ in $(seq 100); do w="$(xdotool search --name Catwing 2>/dev/null | head -n 1 || true)"; [ -n "$w" ] && break; sleep 0.1; done
  sleep 2
  key "$w" space
  sleep 2.5
  xdotool mousemove --window "$w" $((320 * scale)) $((236 * scale))
  sleep 0.3
  xdotool click --window "$w" 1
  sleep 3
  key "$w" space           # the preparation screen
  sleep 1.5
  xdotool keydown --window "$w" space   # player 1 keeps shooting
  sleep 0.5
  threads >"$work/a"
  t0=$(ticks "/proc/$game/stat")
  sleep 10
  t1=$(ticks "/proc/$game/stat")
  threads >"$work/b"
  share=$(awk "BEGIN{print ($t1 - $t0) / ($(getconf CLK_TCK) * 10) * 100}")
  shares+=("$share")
  echo "run $run: $share % of a core ($(join "$work/a" "$work/b" | awk '{printf "%s %d, ", $2, $5 - $3}' | sed 's/, $//'))"
  xdotool keyup --window "$w" space
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=""
done
printf '%s\n' "${shares[@]}" | sort -n | awk '{v[NR] = $1} END {print "median: " v[int((NR + 1) / 2)] " % of a core"}'
