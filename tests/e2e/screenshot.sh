#!/usr/bin/env bash
# F12 saves the picture shown as a 640 x 480 PNG in $XDG_PICTURES_DIR/Catwing,
# at the opening picture, the main menu and in play, without the notice it shows over the screen;
# a folder that cannot be written gives a console line and play goes on.
source "$(dirname "$0")/lib.sh" "$1"

export XDG_PICTURES_DIR="$WORK/pictures"
FOLDER="$XDG_PICTURES_DIR/Catwing"
NOTICE=300x30+170+12   # where the notice stands, above the menu's title
NORMAL="rgb(199,251,213)"

# F12, then the path of the newest screenshot once there are n (a bounded wait).
screenshot() {
  press F12
  for _ in $(seq 100); do
    if [ "$(find "$FOLDER" -name 'catwing-*.png' 2>/dev/null | wc -l)" -ge "$1" ] &&
      [ "$(grep -c 'screenshot saved' "$WORK/stdout.txt")" -ge "$1" ]; then
      ls -t "$FOLDER"/catwing-*.png | head -n 1
      return 0
    fi
    sleep 0.1
  done
  fail "no screenshot $1 in $FOLDER: $(cat "$WORK/stdout.txt")"
}

start_game
wait_window
check_opening
# at the opening picture, whose wait takes any key: F12 is no key to it
opening=$(screenshot 1)
[ "$(identify -format %wx%h "$opening")" = 640x480 ] || fail "the opening's screenshot is $(identify -format %wx%h "$opening")"
sleep 1
shot still_opening
labels=$(count_colour still_opening 300x330+170+150 "$NORMAL" | cut -d. -f1)
[ "$labels" -lt 50 ] || fail "F12 left the opening picture for the menu"
press space
sleep 2.5

menu=$(screenshot 2)
shot notice
[[ "$(basename "$menu")" =~ ^catwing-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named $(basename "$menu")"
[ "$(identify -format %wx%h "$menu")" = 640x480 ] || fail "the screenshot is $(identify -format %wx%h "$menu")"
cp "$menu" "$WORK/menu_saved.png"
[ "$(count_colour notice "$NOTICE" "$NORMAL" | cut -d. -f1)" -gt 100 ] || fail "no notice over the screen"
# once the notice is gone, the screen is the picture saved, pixel for pixel
sleep 3
shot menu_after
differ=$(compare -metric AE -fuzz 3% "$WORK/menu_saved.png" "$WORK/menu_after.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the saved menu differs from the screen in $differ pixels"

click_at "$PLAY_AT"
enter_stage
sleep 2
play=$(screenshot 3)
cp "$play" "$WORK/play_saved.png"
[ "$(identify -format %wx%h "$play")" = 640x480 ] || fail "the screenshot of play is $(identify -format %wx%h "$play")"
shows_play play_saved || fail "the screenshot of play shows no status bar"

# A file where the folder should be: no user, root neither, can write there.
rm -rf "$FOLDER"
: >"$FOLDER"
press F12
for _ in $(seq 100); do
  grep -q "screenshot not saved in $FOLDER" "$WORK/stdout.txt" && break
  sleep 0.1
done
grep -q "screenshot not saved in $FOLDER" "$WORK/stdout.txt" || fail "no console line for the folder: $(cat "$WORK/stdout.txt")"
shot going_on_1
sleep 1
shot going_on_2
moved=$(compare -metric AE "$WORK/going_on_1.png" "$WORK/going_on_2.png" null: 2>&1)
[ "$moved" -gt 1000 ] || fail "play stopped after the failed screenshot ($moved pixels changed)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
stop_game
echo "PASS"
