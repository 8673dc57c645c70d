#!/usr/bin/env bash
# The share of one core the game takes on each of its steady screens, over
# 10 s, under private Xvfb servers, from /proc utime + stime; with each
# thread's ticks (1/100 s) and wake-ups a second (voluntary context switches),
# and the peak memory (VmHWM); beside it, the share its X server took in
# the same seconds (the server shows what the game sends it, and nothing
# else runs on it then).
#   scripts/cpu.sh [runs] [screens] [displays]
#     screens:  play (stage 1, Space held), menu (main menu, pointer still),
#               end (the fireworks show); default "play menu end"; also demo
#               (the stage 1 demo played back by --replay: the same frames
#               for every build, where a played game may lose its ship)
#     displays: 16 (640x480x16), 24 (640x480x24), 2x24 (a window at scale 2
#               on a 1280x960x24 display); default "16 24 2x24"
#   e.g. scripts/cpu.sh 5 "play" "16 24"
# CPU_GAMES lists the builds measured, each NAME=GAME_DIR, all of them in every
# round (default: catwing=build/game, the Release build made first), e.g.
#   CPU_GAMES="before=/tmp/old/build/game after=build/game" scripts/cpu.sh 5
# With CPU_PERF=DIR each measure is also a perf profile of the game, in
# DIR/<name>-<screen>-<display>-<run>.data (perf report -i FILE), its call
# graphs of CPU_PERF_CALLS (fp, or dwarf for a build without frame
# pointers); the profiler's own cost then counts in the shares.
# Builds the Release game in build/ first. The rounds are interleaved: each
# round measures every screen on every display once, so that the load of a
# shared machine spreads over all of them alike. Prints each run, then the
# median with its min-max for each screen and display.
# Each run reaches its screen as the end-to-end tests do, on a fresh copy of
# the game. The end show comes after a game left with a score above the best
# of the table: the copy's table is made of zero scores, so any hit will do.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
runs="${1:-5}"
screens="${2:-play menu end}"
displays="${3:-16 24 2x24}"
SECONDS_MEASURED="${CPU_SECONDS:-10}"
games="${CPU_GAMES:-catwing=$root/build/game}"

cmake_configure release >/dev/null
cmake_build release catwing >/dev/null

# One server per display kind, kept for all the rounds.
declare -A server server_pid
servers=()
stop_servers() { for p in "${servers[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_servers EXIT
for d in $displays; do
  case "$d" in
    16) geometry=640x480x16 ;;
    24) geometry=640x480x24 ;;
    2x24) geometry=1280x960x24 ;;
    *) echo "cpu.sh: no display '$d' (16, 24 or 2x24)" >&2; exit 2 ;;
  esac
  # CATWING_XVFB picks the first display number (one of 130 to 160 that is free otherwise)
  # shellcheck disable=SC2046
  start_xvfb "$geometry" $(seq "${CATWING_XVFB:-130}" 160)
  server[$d]="$DISPLAY"
  server_pid[$d]="$XVFB_PID"
  servers+=("$XVFB_PID")
  XVFB_PID=""
done

audio="${SDL_AUDIODRIVER:-disk}"
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh" "$root/build/game"
export SDL_AUDIODRIVER="$audio"
trap 'e2e_cleanup; stop_servers' EXIT

# A table of ten zero scores: the end show follows any game that scored.
zero_table() {
  local i
  for i in $(seq 10); do printf 'A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'; done >"$GAME/files/datas.sdt"
}

# Brings the game started at scale $2 to screen $1.
reach() {
  local s="$2" w
  case "$1" in
    menu)
      sleep 3
      press space
      sleep 3
      xdotool mousemove --window "$(window_id)" $((40 * s)) $((40 * s))
      sleep 1 ;;
    play)
      start_playing "$s"
      xdotool keydown --window "$(window_id)" space   # player 1 keeps shooting
      sleep 0.5 ;;
    demo)
      sleep 3 ;;   # past the stage's fade in
    end)
      start_playing "$s"
      w="$(window_id)"
      # the first enemies come within a few seconds, in the line of fire
      xdotool keydown --window "$w" space
      sleep 12
      xdotool keyup --window "$w" space
      press Escape
      sleep 0.3
      press Escape
      # the fade to the show, then the first rockets
      sleep 3 ;;
  esac
}

# The show's congratulation line is there (a game that scored nothing
# brings the table instead).
in_show() {
  local s="$1"
  shot show
  [ "$(count_colour show "$((600 * s))x$((40 * s))+$((20 * s))+$((135 * s))" "$LITE" | cut -d. -f1)" -gt $((100 * s * s)) ]
}

# One measure of game $1 (from folder $2) on screen $3 of display $4, in round
# $5: five tries to reach the screen (on a loaded machine a click may come
# before the menu looks for it, the ship may be lost or score nothing before
# the show; a display may refuse a window while other servers start).
measure() {
  local name="$1" dir="$2" sc="$3" d="$4" run="$5" s=1 options=() try
  export DISPLAY="${server[$d]}"
  [ "$d" = 2x24 ] && s=2 options=(--scale 2)
  [ "$sc" = demo ] && options+=(--replay "$GAME/replays/demo1.cwr")
  for try in 1 2 3 4 5; do
    GAME_SRC="$dir"
    copy_game
    [ "$sc" = end ] && zero_table
    start_game "${options[@]}"
    if window_up && reach "$sc" "$s" && { [ "$sc" != end ] || in_show "$s"; }; then
      sample "$name" "$sc" "$d" "$run"
      [ "$sc" = play ] || [ "$sc" = end ] && xdotool keyup --window "$(window_id)" space 2>/dev/null
      stop_game
      return 0
    fi
    stop_game
  done
  echo "run $run $name $sc on $d: not reached in 5 tries, left out"
}

# The game's share of a core over the measured seconds, its threads, VmHWM.
sample() {
  local name="$1" sc="$2" d="$3" run="$4" t0 t1 x0 x1 hwm share xshare
  game_threads >"$WORK/a"
  t0=$(cpu_ticks)
  x0=$(cpu_ticks "/proc/${server_pid[$d]}/stat")
  if [ -n "${CPU_PERF:-}" ]; then
    mkdir -p "$CPU_PERF"
    perf record -q -F 4999 --call-graph "${CPU_PERF_CALLS:-fp}" -p "$GAME_PID" \
      -o "$CPU_PERF/$name-$sc-$d-$run.data" -- sleep "$SECONDS_MEASURED" >/dev/null 2>&1
  else
    sleep "$SECONDS_MEASURED"
  fi
  t1=$(cpu_ticks)
  x1=$(cpu_ticks "/proc/${server_pid[$d]}/stat")
  game_threads >"$WORK/b"
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status")
  share=$(awk "BEGIN{printf \"%.2f\", ($t1 - $t0) / ($(getconf CLK_TCK) * $SECONDS_MEASURED) * 100}")
  xshare=$(awk "BEGIN{printf \"%.2f\", ($x1 - $x0) / ($(getconf CLK_TCK) * $SECONDS_MEASURED) * 100}")
  shares[$name/$sc/$d]+="$share "
  xshares[$name/$sc/$d]+="$xshare "
  hwms[$name/$sc/$d]+="$hwm "
  echo "run $run $name $sc on $d: $share % of a core (X server $xshare %), VmHWM $((hwm / 1024)) MB ($(join "$WORK/a" "$WORK/b" |
    awk -v t="$SECONDS_MEASURED" '{printf "%s %d ticks %d wake/s, ", $2, $6 - $3, ($7 - $4) / t}' | sed 's/, $//'))"
}

declare -A shares xshares hwms
for run in $(seq "$runs"); do
  for d in $displays; do
    for sc in $screens; do
      for g in $games; do
        measure "${g%%=*}" "${g#*=}" "$sc" "$d" "$run"
      done
    done
  done
done

echo
for sc in $screens; do
  for d in $displays; do
    for g in $games; do
      k="${g%%=*}/$sc/$d"
      [ -n "${shares[$k]:-}" ] || continue
      echo "${g%%=*} $sc on $d: median $(median_range <<<"${shares[$k]}") % of a core (X server $(median_range <<<"${xshares[$k]}") %), VmHWM median $(median_range <<<"${hwms[$k]}") kB"
    done
  done
done
