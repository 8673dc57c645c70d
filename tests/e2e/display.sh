#!/usr/bin/env bash
# The command line and the scaled window, on a 1600 x 1200 desktop: --help,
# refused lines and their status 2, --window at the largest scale that fits,
# and --scale 2, where a click on PLAY at its doubled place starts the game.
E2E_SCREEN=1600x1200x16
source "$(dirname "$0")/lib.sh" "$1"

# The lines that end at once: their status and what they say.
"$GAME/catwing" --help >"$WORK/help.txt" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "--help ends with status $status"
for option in --fullscreen --window "--scale N" --help; do
  grep -q -- "$option" "$WORK/help.txt" || fail "--help does not list $option"
done
check_refused() {
  local expected="$1"
  shift
  "$GAME/catwing" "$@" >"$WORK/refused.txt" 2>&1
  local status=$?
  [ "$status" -eq 2 ] || fail "catwing $* ends with status $status, not 2"
  grep -q -- "$expected" "$WORK/refused.txt" || fail "catwing $* says: $(cat "$WORK/refused.txt")"
}
check_refused "unknown option '--sound'" --sound
check_refused "from 1 to 4, not '9'" --scale 9
check_refused "needs a number" --scale
check_refused "goes with neither" --fullscreen --scale 2

geometry() { xdotool getwindowgeometry "$(window_id)" | awk '/Geometry/ {print $2}'; }

# --window: the largest scale whose window fits the desktop, here 2.
start_game --window
wait_window
sleep 1
[ "$(geometry)" = "1280x960" ] || fail "--window opens a $(geometry) window on 1600 x 1200"
stop_game

# --scale 2: the picture doubled, the pointer mapped back onto it.
start_game --scale 2
wait_window
sleep 1
[ "$(geometry)" = "1280x960" ] || fail "--scale 2 opens a $(geometry) window"
# The doubled opening fades in slowly under the sanitizers, and a key before
# the wait for it is dropped: the key again until the menu's PLAY shows.
for _ in $(seq 5); do
  sleep 2
  press space
  sleep 2
  shot menu
  label=$(count_colour menu 240x64+520+440 "rgb(199,251,213)")
  lit=$(count_colour menu 240x64+520+440 "rgb(255,208,60)")
  awk "BEGIN{exit !($label + $lit > 200)}" && break
done
w="$(window_id)"
xdotool mousemove --window "$w" 640 472
sleep 0.5
shot hover
# PLAY lights up under the pointer, at twice its place and size
lit=$(count_colour hover 240x64+520+440 "rgb(255,208,60)")
[ "$lit" -gt 200 ] || fail "PLAY does not light under the pointer at (640, 472) ($lit pixels)"
xdotool click --window "$w" 1
enter_stage 2
sleep 2
shot play
convert "$WORK/play.png" -crop 1280x64+0+896 +repage "$WORK/bar.png"
spread=$(convert "$WORK/bar.png" -colorspace gray -format "%[fx:standard_deviation]" info:)
awk "BEGIN{exit !($spread > 0.04)}" || fail "the click on PLAY does not start the game (bar spread $spread)"
# whole pixels: every pixel of the doubled status bar is one of a 2 x 2 square
odd=$(convert "$WORK/bar.png" \( +clone -sample 50% -sample 200% \) -compose difference -composite \
  -colorspace gray -format "%[fx:maxima]" info:)
awk "BEGIN{exit !($odd == 0)}" || fail "the doubled picture is not made of 2 x 2 squares ($odd)"
stop_game
echo "ok: --help, four refused lines with status 2, --window and --scale 2 at 1280 x 960, PLAY at (640, 472) starts the game"
