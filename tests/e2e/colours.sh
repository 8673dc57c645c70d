#!/usr/bin/env bash
# On a 24-bit desktop, which most have, the game's 16-bit pictures go to a
# 32-bit window through the game's own conversion: each colour must come out
# as the game drew it, red as red and blue as blue. The menu's labels show in
# their green (HI-SCORES) and PLAY lights in its gold under the pointer; with
# red and blue swapped the gold turns sky blue.
E2E_SCREEN=640x480x24
source "$(dirname "$0")/lib.sh" "$1"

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
stop_game
echo "ok: on a 24-bit desktop the labels are green and PLAY lights gold ($lit pixels), as drawn"
