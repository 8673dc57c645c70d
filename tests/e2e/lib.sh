# Shared pieces of the end-to-end tests (sourced, not run: it has no test of its own).
# Usage: source lib.sh GAME_DIR
# shellcheck shell=bash

set -u
# shellcheck source=SCRIPTDIR/../../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
GAME_SRC="$1"
WORK="$(mktemp -d)"
GAME="$WORK/game"

e2e_cleanup() {
  # under set -e (scripts/cpu.sh) a game already gone must not cut the cleanup short
  if [ -n "${GAME_PID:-}" ]; then
    kill "$GAME_PID" 2>/dev/null || true
    # A game left running (its files deleted under it, it waits on the
    # library's message box) would keep a window on a shared display, where
    # every later test would find it first.
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    pkill -KILL -P "$GAME_PID" 2>/dev/null || true
    kill -KILL "$GAME_PID" 2>/dev/null || true
  fi
  stop_xvfb
  rm -rf "$WORK"
}
trap e2e_cleanup EXIT

# E2E_KEEP=DIR keeps the work folder of a failed test (its screenshots, the
# game's console) in DIR/<test>-<pid>.
fail() {
  echo "FAIL: $*"
  [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && cp -r "$WORK" "$E2E_KEEP/$(basename "$0" .sh)-$$"
  exit 1
}

# A private copy of the game folder, so that files written by the game stay in
# it, without the settings and calibration of the game it was copied from.
copy_game() {
  rm -rf "$GAME"
  cp -r "$GAME_SRC" "$GAME"
  rm -f "$GAME/files/settings.sgd" "$GAME/files/joydata.cfg"
}
copy_game

# E2E_SCREEN=WxHxD asks for a private X server of that size, whatever DISPLAY says.
[ -n "${E2E_SCREEN:-}" ] && unset DISPLAY
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb "${E2E_SCREEN:-640x480x16}" $(seq 61 89) || fail "no X server"
fi
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/sound.raw"

# Starts the game from another folder than its own, with the options given.
start_game() {
  (cd "$WORK" && exec "$GAME/catwing" "$@" >"$WORK/stdout.txt" 2>&1) &
  GAME_PID=$!
}

# (no window is no error: scripts/cpu.sh runs these under pipefail)
window_id() { { xdotool search --name Catwing 2>/dev/null || true; } | head -n 1; }

# Ends the game at once, by a signal.
stop_game() { kill "$GAME_PID" 2>/dev/null || true; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=""; }

# The library names its window after the program before the game gives it
# its class, process and icon: the window counts once it carries its process.
# window_up is false when the game ended first or no window came in 10 s.
window_up() {
  local w
  for _ in $(seq 100); do
    w="$(window_id)"
    [ -n "$w" ] && xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q = && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
wait_window() {
  window_up && return 0
  kill -0 "$GAME_PID" 2>/dev/null ||
    fail "the game ended early ($DISPLAY $(xdpyinfo >/dev/null 2>&1 && echo answers || echo does not answer)): $(cat "$WORK/stdout.txt")"
  fail "no game window"
}

press() {
  local w
  w="$(window_id)"
  xdotool keydown --window "$w" "$1"
  sleep 0.15
  xdotool keyup --window "$w" "$1"
  sleep 0.3
}

# The faces of the normal and lite fonts.
NORMAL="rgb(199,251,213)"
LITE="rgb(255,208,60)"

# The main menu's buttons, by the middle of their labels on the screen.
PLAY_AT="320 236"
HISCORES_AT="320 301"
OPTIONS_AT="320 366"
QUIT_AT="320 431"

# A point of the screen ("x y") in a window S times larger.
scaled() {
  local x y
  read -r x y <<<"$1"
  echo "$((x * $2)) $((y * $2))"
}

# Moves the pointer onto a point of the window ("x y") and clicks there.
click_at() {
  local w
  w="$(window_id)"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$w" $1
  sleep 0.3
  xdotool click --window "$w" 1
  sleep 0.3
}

# True when the screenshot shows the status bar of play (a panel, not a flat strip).
shows_play() {
  convert "$WORK/$1.png" -crop 640x32+0+448 +repage "$WORK/$1_bar.png"
  awk "BEGIN{exit !($(picture_spread "$1_bar") > 0.04)}"
}

# From the opening picture into the first stage: a key, the main menu slides
# in, a click on PLAY, the box slides out and the stage fades in. A stage
# preparation screen, where there is one, is passed with Space.
# start_playing S in a window S times larger.
start_playing() {
  local s="${1:-1}"
  sleep 3
  press space
  sleep 2
  click_at "$(scaled "$PLAY_AT" "$s")"
  enter_stage "$s"
  sleep 2
}

# Escape in play and Escape at the quit prompt: the end steps show the
# high-score list until a key, then the main menu comes back.
leave_game() {
  press Escape
  sleep 0.3
  quit_at_prompt
}

# Escape at the quit prompt, then the high-score list's key.
quit_at_prompt() {
  press Escape
  # a key pressed before the list waits would be lost: its first row is waited for
  wait_for_colour high_scores 600x30+0+55 "$LITE" 300 20 || fail "no high-score list after leaving the game"
  press space
  sleep 3
}

# Back in the main menu after a game: QUIT, then a key on the goodbye screen.
# Each screen is waited for: a slow build slides its boxes slowly.
quit_from_menu() {
  sleep "${1:-4}"
  xdotool mousemove --window "$(window_id)" 40 40
  wait_for_colour quit_menu 120x32+260+415 "$NORMAL" 50 20 || fail "no QUIT label in the main menu"
  click_at "$QUIT_AT"
  wait_for_colour bye 230x30+205+248 "$LITE" 100 20 || fail "no goodbye screen after QUIT"
  press space
}

# Takes screenshot $1 until at least $4 pixels of region $2 are close to
# colour $3, for at most $5 seconds; false when they never show.
wait_for_colour() {
  for _ in $(seq $(($5 * 4))); do
    shot "$1"
    [ "$(count_colour "$1" "$2" "$3" | cut -d. -f1)" -ge "$4" ] && return 0
    sleep 0.25
  done
  return 1
}

# (zlib's fastest level, unfiltered: a third of the default's time, which
# counts on a loaded machine, where the game plays on while it is taken)
shot() { import -window root -quality 10 "$WORK/$1.png"; }

# The opening picture, 3 s after the window opens, is a picture, not a flat
# screen; OPENING_SPREAD keeps its spread.
check_opening() {
  sleep 3
  shot opening
  OPENING_SPREAD=$(picture_spread opening)
  awk "BEGIN{exit !($OPENING_SPREAD > 0.05)}" || fail "the opening picture does not show (spread $OPENING_SPREAD)"
}

# The program waits for a key, and the key ends it with the status given.
key_ends_program() {
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended before the key"
  press space
  wait_exit "a key $1 did not end the program" 100
  [ "$EXIT_STATUS" -eq "$2" ] || fail "exit status $EXIT_STATUS"
}

sound_bytes() { stat -c %s "$WORK/sound.raw" 2>/dev/null || echo 0; }
# Loudest 16-bit sample written to the sound file from byte $1 to byte $2.
peak() {
  od -An -v -t d2 -j "$1" -N $(($2 - $1)) "$WORK/sound.raw" |
    awk '{for (i = 1; i <= NF; i++) {v = $i < 0 ? -$i : $i; if (v > m) m = v}} END {print m + 0}'
}

# Processor time (user and system, in ticks) of the game, or of the task
# whose stat file is given.
# The median and the range of the numbers given on standard input: "m (lo-hi)".
median_range() { tr ' ' '\n' | grep . | sort -n | awk '{v[NR] = $1} END {printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }

cpu_ticks() { awk '{print $14 + $15}' "${1:-/proc/$GAME_PID/stat}"; }

# The game's threads, one a line: id, name, processor ticks, wake-ups so far
# (voluntary context switches).
game_threads() {
  local t
  for t in /proc/"$GAME_PID"/task/*; do
    echo "${t##*/} $(cat "$t/comm") $(cpu_ticks "$t/stat") $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")"
  done
}

# Standard deviation of the grey levels of a screenshot (0 for a flat picture).
picture_spread() { convert "$WORK/$1.png" -colorspace gray -format "%[fx:standard_deviation]" info:; }

# Where a region of a screenshot is close to a colour, white on black:
# colour_mask SHOT WxH+X+Y rgb(r,g,b) FUZZ OUTPUT... The matches are first
# painted in a marker colour that no picture holds, so pixels that were white
# already (the cores of the enemy shots) are not counted.
colour_mask() {
  local shot="$1" region="$2" colour="$3" fuzz="$4"
  shift 4
  convert "$WORK/$shot.png" -crop "$region" +repage -fuzz "$fuzz" -fill "rgb(1,254,3)" -opaque "$colour" -fuzz 0 \
    -fill black +opaque "rgb(1,254,3)" -fill white -opaque "rgb(1,254,3)" "$@"
}

# The pixels of a region close to a colour (6 %), counted column by column,
# or row by row when $4 is "rows": one count a line. (A projection of the mask,
# read as plain PGM: a pixel-by-pixel text dump takes seconds, while the game
# plays on.)
colour_profile() {
  local region="$2" w h size n
  w=${region%%x*}
  h=${region#*x}
  h=${h%%+*}
  size="${w}x1!" n=$h
  [ "${4:-}" = rows ] && size="1x${h}!" n=$w
  colour_mask "$1" "$region" "$3" 6% -scale "$size" -depth 16 -compress none pgm:- |
    awk -v n="$n" '{for (i = 1; i <= NF; i++) if (++t == 4) m = $i; else if (t > 4) print $i / m * n}'
}

# How many pixels of a region are close to a colour: region WxH+X+Y, colour rgb(r,g,b).
count_colour() { colour_mask "$1" "$2" "$3" 6% -format "%[fx:mean*w*h]" info:; }

wait_exit() {
  for _ in $(seq "${2:-100}"); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      EXIT_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "$1"
}

# True when the preparation screen's "Hit a key" shows, in a window S times larger.
shows_preparation() {
  local s="$1"
  shot preparing
  [ "$(count_colour preparing "$((200 * s))x$((40 * s))+$((260 * s))+$((425 * s))" "$LITE" |
    cut -d. -f1)" -gt $((50 * s * s)) ]
}

# After PLAY: the key the preparation screen asks for, once its "Hit a key"
# shows; enter_stage S in a window S times larger.
enter_stage() {
  local s="${1:-1}"
  for _ in $(seq 60); do
    sleep 0.5
    shows_preparation "$s" && break
  done
  # a key that comes before the screen waits for one is not taken: again
  # while the screen stands
  for _ in 1 2 3; do
    press space
    sleep 1
    shows_preparation "$s" || break
  done
}

# After a request to quit ($3 names it): the program ends with status 0, the
# table written whole since $WORK/mark, the settings too when $2 is 1, and no
# temporary file left.
ended_in_order() {
  local name="$1" want_settings="$2"
  wait_exit "$name: still running after $3" 100
  [ "$EXIT_STATUS" -eq 0 ] || fail "$name: status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"
  [ "$GAME/files/datas.sdt" -nt "$WORK/mark" ] || fail "$name: the table was not written"
  [ "$(stat -c %s "$GAME/files/datas.sdt")" -eq 250 ] || fail "$name: the table is not whole"
  if [ "$want_settings" = 1 ]; then
    [ -s "$GAME/files/settings.sgd" ] || fail "$name: the settings were not written"
  fi
  if ls "$GAME/files" | grep -Eq '^(datas\.sdt|settings\.sgd|joydata\.cfg)\.'; then
    fail "$name: a temporary file is left"
  fi
}
