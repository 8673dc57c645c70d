#!/usr/bin/env bash
# On a 24-bit desktop, which most have, the game's 16-bit pictures go to a
# 32-bit window through the game's own conversion: each colour must come out
# as the game drew it, red as red and blue as blue. The menu's labels show in
# their green (HI-SCORES) and PLAY lights in its gold under the pointer; with
# red and blue swapped the gold turns sky blue.
E2E_SCREEN=640x480x24
source "$(dirname "$0")/lib.sh" "$1"
export XDG_PICTURES_DIR="$WORK/pictures"

start_game
wait_window
# the key again until the menu's labels show (the opening fades in slowly
# under the sanitizers)
for _ in $(seq 5); do
  sleep 2
  press space
  sleep 2
  shot menu
  label=$(count_colour menu 240x32+200+284 "rgb(199,251,213)" | cut -d. -f1)
  [ "$label" -gt 100 ] && break
done
[ "$label" -gt 100 ] || fail "the menu's labels are not in their green on 24 bits ($label pixels)"
xdotool mousemove --window "$(window_id)" $PLAY_AT
sleep 1
shot hover
lit=$(count_colour hover 240x32+200+220 "$LITE" | cut -d. -f1)
swapped=$(count_colour hover 240x32+200+220 "rgb(60,208,255)" | cut -d. -f1)
[ "$lit" -gt 100 ] || fail "PLAY does not light in its gold on 24 bits ($lit pixels, $swapped in sky blue)"

# In play the window shows the screen the game holds, each frame converted
# on its way, pixel for pixel. The stage stands still under the quit prompt;
# F12 saves the screen, and once its notice is gone the window is compared
# with it.
click_at "$PLAY_AT"
enter_stage
# Escape until the prompt shows: one that came during the stage's fade-in
# is not taken
prompt=0
for _ in 1 2 3; do
  press Escape
  wait_for_colour prompt 160x30+270+195 "$NORMAL" 100 15 && prompt=1 && break
done
[ "$prompt" = 1 ] || fail "no quit prompt in play on 24 bits"
press F12
for _ in $(seq 100); do
  grep -q "screenshot saved" "$WORK/stdout.txt" && break
  sleep 0.1
done
saved=$(ls "$XDG_PICTURES_DIR"/Catwing/catwing-*.png 2>/dev/null | head -n 1)
[ -n "$saved" ] || fail "no screenshot of play: $(cat "$WORK/stdout.txt")"
sleep 3
shot play_window
shows_play play_window || fail "no play on 24 bits"
differ=$(compare -metric AE -fuzz 3% "$saved" "$WORK/play_window.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the window differs from the game's screen in play in $differ pixels"
stop_game
echo "ok: on a 24-bit desktop the labels are green, PLAY lights gold ($lit pixels), and play shows as drawn"
