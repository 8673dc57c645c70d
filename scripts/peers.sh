#!/usr/bin/env bash
# Catwing beside a lean peer, Kobo Deluxe (Debian's kobodeluxe, installed
# here when missing): the share of one core each takes over 10 s on its title
# screen and in play, under one private 640x480x16 Xvfb, from /proc utime +
# stime, measured in interleaved rounds so that the load of a shared machine
# falls on both alike. Prints each run, then medians with min-max.
#   scripts/peers.sh [rounds]
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
rounds="${1:-5}"
SECONDS_MEASURED="${CPU_SECONDS:-10}"
KOBO=/usr/games/kobodl

if ! dpkg-query -W -f='${Status}' kobodeluxe 2>/dev/null | grep -q "install ok installed"; then
  echo "peers: installing kobodeluxe"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends kobodeluxe
fi

cmake_configure release >/dev/null
cmake_build release catwing >/dev/null

# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
E2E_SCREEN=640x480x16 source "$root/tests/e2e/lib.sh" "$root/build/game"
export SDL_AUDIODRIVER=disk

kobo_window() { { xdotool search --name Kobo 2>/dev/null || true; } | head -n 1; }

# The peer in a window, its settings in a home of its own (it writes them
# on the way out), its sound to a file.
start_kobo() {
  mkdir -p "$WORK/kobo_home"
  (cd "$WORK" && HOME="$WORK/kobo_home" SDL_DISKAUDIOFILE="$WORK/kobo.raw" exec "$KOBO" -nofullscreen \
    -width 640 -height 480 -countdown 0 >"$WORK/kobo.txt" 2>&1) &
  GAME_PID=$!
  for _ in $(seq 100); do
    [ -n "$(kobo_window)" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "Kobo Deluxe ended early: $(cat "$WORK/kobo.txt")"
    sleep 0.1
  done
  fail "no Kobo Deluxe window"
}

kobo_key() {
  xdotool keydown --window "$(kobo_window)" "$1"
  sleep 0.15
  xdotool keyup --window "$(kobo_window)" "$1"
  sleep 0.5
}

# The game on its title screen ($2 title) or in play ($2 play), fire held.
reach() {
  case "$1/$2" in
    catwing/title)
      sleep 3
      press space
      sleep 3
      xdotool mousemove --window "$(window_id)" 40 40
      sleep 1 ;;
    catwing/play)
      start_playing 1
      xdotool keydown --window "$(window_id)" space
      sleep 0.5 ;;
    kobo/title)
      sleep 5 ;;
    kobo/play)
      # the menu's first entry starts a game, at the first level
      sleep 5
      kobo_key Return
      kobo_key Return
      sleep 2
      xdotool keydown --window "$(kobo_window)" space
      sleep 0.5 ;;
  esac
}

declare -A shares
for round in $(seq "$rounds"); do
  for screen in title play; do
    for game in catwing kobo; do
      if [ "$game" = catwing ]; then
        copy_game
        start_game
        wait_window
      else
        start_kobo
      fi
      reach "$game" "$screen"
      t0=$(cpu_ticks)
      sleep "$SECONDS_MEASURED"
      t1=$(cpu_ticks)
      share=$(awk "BEGIN{printf \"%.2f\", ($t1 - $t0) / ($(getconf CLK_TCK) * $SECONDS_MEASURED) * 100}")
      shares[$game/$screen]+="$share "
      echo "round $round $game $screen: $share % of a core, VmHWM $(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status") kB"
      stop_game
    done
  done
done

echo
for screen in title play; do
  for game in catwing kobo; do
    echo "$game $screen: median $(median_range <<<"${shares[$game/$screen]}") % of a core"
  done
done
