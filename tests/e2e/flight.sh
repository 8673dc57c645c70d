#!/usr/bin/env bash
# In a game the ship flies with the arrow keys and fires with Space: the ship
# shows where the keys take it, and the sound output is silent before the
# first shot and not silent while firing (the music is set to volume 0).
source "$(dirname "$0")/lib.sh" "$1"

# Settings: music volume 0, effects 125, one player on the default keys.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x00\\x00"; }
for v in 0 125 1 1 1 84 85 83 82 75 77 71 20 22 7 6 4 3 24 1 2 1 2; do le32 "$v"; done \
  >"$GAME/files/settings.sgd"

sound_bytes() { stat -c %s "$WORK/sound.raw" 2>/dev/null || echo 0; }
# Loudest 16-bit sample written to the sound file from byte $1 to byte $2.
peak() {
  od -An -v -t d2 -j "$1" -N $(($2 - $1)) "$WORK/sound.raw" |
    awk '{for (i = 1; i <= NF; i++) {v = $i < 0 ? -$i : $i; if (v > m) m = v}} END {print m + 0}'
}
# Mean x of the pixels of the ship's blue in the play area, -1 when none show.
ship_x() {
  convert "$WORK/$1.png" -crop 640x448+0+0 +repage -fuzz 6% -fill white -opaque "rgb(64,128,236)" \
    -fill black +opaque white txt:- |
    awk -F'[,:]' '/#FFFFFF/ {n++; s += $1} END {print (n > 20 ? int(s / n) : -1)}'
}

hold_key() {
  local w
  w="$(window_id)"
  xdotool keydown --window "$w" "$1"
  sleep "$2"
  xdotool keyup --window "$w" "$1"
}

start_game
wait_window
sleep 3
enter_stage
sleep 3

# Sound: quiet at rest, loud while Space is held.
a=$(sound_bytes)
sleep 1
b=$(sound_bytes)
hold_key space 1.5
c=$(sound_bytes)
[ "$b" -gt "$a" ] || fail "no sound output is written ($a, $b bytes)"
quiet=$(peak "$a" "$b")
loud=$(peak "$b" "$c")
[ "$quiet" -lt 300 ] || fail "the sound is not silent before firing (peak $quiet)"
[ "$loud" -gt 2000 ] || fail "firing makes no sound (peak $loud)"

# Flight: the ship starts at the left and goes right while Right is held
# (once the last shots have left the screen). The screenshot is taken while
# the key is down, before the ship can reach the scenery ahead.
sleep 1
shot rest
x_rest=$(ship_x rest)
w="$(window_id)"
xdotool keydown --window "$w" Right
sleep 0.6
shot moved
xdotool keyup --window "$w" Right
x_moved=$(ship_x moved)
[ "$x_rest" -ge 0 ] && [ "$x_rest" -lt 120 ] || fail "the ship is not at the left at the start (x $x_rest)"
[ "$x_moved" -gt $((x_rest + 30)) ] || fail "the ship did not fly right (x $x_rest, then $x_moved)"

press Escape
sleep 0.3
press Escape
wait_exit "Escape, Escape did not end the game" 150
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo "ok: sound peak $quiet at rest, $loud firing; ship at x $x_rest, then $x_moved"
