#!/usr/bin/env bash
# A pilot that does nothing: the ship is lost, the lost-ship screen asks for a
# key, the stage goes on after it; the third loss shows the game over screen,
# and after its key and the key of the high-score list the main menu comes back.
source "$(dirname "$0")/lib.sh" "$1"

# The texts of the lost-ship and game-over screens, in the normal font's face
# colour, as a black and white mask.
text_mask() {
  colour_mask "$1" 360x90+160+190 "rgb(199,251,213)" 4% "$WORK/$1_mask.png"
}
mask_pixels() { convert "$WORK/$1_mask.png" -format "%[fx:round(mean*w*h)]" info:; }
masks_differ() { compare -metric AE "$WORK/$1_mask.png" "$WORK/$2_mask.png" null: 2>&1 | awk '{print $1 + 0}'; }

# Waits (up to $2 seconds) for a screen with text in the normal font where the
# lost-ship and game-over texts stand; the screenshot is $1.
wait_text_screen() {
  for _ in $(seq "$2"); do
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1"
    shot "$1"
    text_mask "$1"
    [ "$(mask_pixels "$1")" -gt 400 ] && return 0
  done
  fail "no $1 screen after $2 s"
}

# After the key the screen fades out with its texts: waits (up to $2 seconds)
# until they have gone, so that the next text screen is a new one.
wait_text_gone() {
  for _ in $(seq "$2"); do
    sleep 1
    shot "$1"
    text_mask "$1"
    [ "$(mask_pixels "$1")" -lt 100 ] && return 0
  done
  fail "the lost-ship texts stay after the key ($1)"
}

start_game
wait_window
start_playing

wait_text_screen lost1 400
press space
wait_text_gone playing1 30

wait_text_screen lost2 400
[ "$(masks_differ lost1 lost2)" -lt 200 ] || fail "the second loss does not show the lost-ship screen"
press space
wait_text_gone playing2 30

wait_text_screen over 400
over_diff=$(masks_differ lost1 over)
[ "$over_diff" -gt 400 ] || fail "the third loss shows the lost-ship screen again ($over_diff pixels differ)"
press space
sleep 3
press space
quit_from_menu
wait_exit "the game did not end after the game over screen" 200
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo "ok: two lost-ship screens ($(mask_pixels lost1) text pixels), game over ($over_diff pixels differ), the menu, exit 0"
