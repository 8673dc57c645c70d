# Shared pieces of the end-to-end tests (sourced, not run: it has no test of its own).
# Usage: source lib.sh GAME_DIR

set -u
GAME_SRC="$1"
WORK="$(mktemp -d)"
GAME="$WORK/game"
OWN_XVFB=""

e2e_cleanup() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A private copy of the game folder, so that files written by the game stay in it.
cp -r "$GAME_SRC" "$GAME"
rm -f "$GAME/files/settings.sgd" "$GAME/files/joydata.cfg"

# E2E_SCREEN=WxHxD asks for a private X server of that size, whatever DISPLAY says.
[ -n "${E2E_SCREEN:-}" ] && unset DISPLAY
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 61 89); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 "${E2E_SCREEN:-640x480x16}" -nolisten tcp >/dev/null 2>&1 &
      OWN_XVFB=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$WORK/sound.raw"

# Starts the game from another folder than its own, with the options given.
start_game() {
  (cd "$WORK" && exec "$GAME/catwing" "$@" >"$WORK/stdout.txt" 2>&1) &
  GAME_PID=$!
}

window_id() { xdotool search --name Catwing 2>/dev/null | head -n 1; }

wait_window() {
  for _ in $(seq 100); do
    [ -n "$(window_id)" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/stdout.txt")"
    sleep 0.1
  done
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

# The main menu's buttons, by the middle of their labels on the screen.
PLAY_AT="320 236"
HISCORES_AT="320 301"
OPTIONS_AT="320 366"
QUIT_AT="320 431"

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
start_playing() {
  sleep 3
  press space
  sleep 2
  click_at "$PLAY_AT"
  enter_stage
  sleep 2
}

# Escape in play and Escape at the quit prompt: the end steps show the
# high-score list until a key, then the main menu comes back.
leave_game() {
  press Escape
  sleep 0.3
  press Escape
  sleep 3
  press space
  sleep 3
}

# Back in the main menu after a game: QUIT, then a key on the goodbye screen.
quit_from_menu() {
  sleep "${1:-4}"
  click_at "$QUIT_AT"
  sleep 1.5
  press space
}

shot() { import -window root "$WORK/$1.png"; }

# Standard deviation of the grey levels of a screenshot (0 for a flat picture).
picture_spread() { convert "$WORK/$1.png" -colorspace gray -format "%[fx:standard_deviation]" info:; }

# How many pixels of a region are close to a colour: region WxH+X+Y, colour rgb(r,g,b).
# The matches are first painted in a marker colour that no picture holds, so
# pixels that were white already are not counted.
count_colour() {
  convert "$WORK/$1.png" -crop "$2" +repage -fuzz 6% -fill "rgb(1,254,3)" -opaque "$3" -fuzz 0 \
    -fill black +opaque "rgb(1,254,3)" -fill white -opaque "rgb(1,254,3)" \
    -format "%[fx:mean*w*h]" info:
}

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

# After PLAY: the key the preparation screen asks for, once its "Hit a key"
# shows; enter_stage S in a window S times larger.
enter_stage() {
  local s="${1:-1}"
  local area="$((200 * s))x$((40 * s))+$((260 * s))+$((425 * s))"
  for _ in $(seq 60); do
    sleep 0.5
    shot preparing
    [ "$(count_colour preparing "$area" "rgb(255,208,60)" | cut -d. -f1)" -gt $((50 * s * s)) ] && break
  done
  press space
}
