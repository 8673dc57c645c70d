#!/usr/bin/env bash
# In a game the ship flies with the arrow keys and fires with Space: the ship
# shows where the keys take it, and the sound output is silent in the menu and
# not silent while firing (the music is set to volume 0). The stage's enemies
# shoot and explode from its first seconds, so the quiet is heard before.
source "$(dirname "$0")/lib.sh" "$1"

# Settings: music volume 0, effects 125, one player on the default keys.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x00\\x00"; }
for v in 0 125 1 1 1 84 85 83 82 75 77 71 20 22 7 6 4 3 24 1 2 1 2; do le32 "$v"; done \
  >"$GAME/files/settings.sgd"

# Mean x of the pixels of the ship's blue in the play area, -1 when none show.
ship_x() {
  colour_profile "$1" 640x448+0+0 "rgb(64,128,236)" |
    awk '{n += $1; s += $1 * (NR - 1)} END {print (n > 20 ? int(s / n) : -1)}'
}

hold_key() {
  local w
  w="$(window_id)"
  xdotool keydown --window "$w" "$1"
  sleep "$2"
  xdotool keyup --window "$w" "$1"
}

# A ship blinks, drawn every other frame, from the start of the stage and
# when an enemy shot hits it: of a few quick screenshots the furthest right
# that shows it counts, and more are taken while none shows it (-1 when none
# of five rounds did).
furthest_ship_x() {
  local best=-1 x i
  for _ in 1 2 3 4 5; do
    for i in 1 2 3; do
      shot "$1$i"
    done
    for i in 1 2 3; do
      x=$(ship_x "$1$i")
      [ "$x" -gt "$best" ] && best=$x
    done
    [ "$best" -ge 0 ] && break
  done
  echo "$best"
}

# One stage flown from the main menu; fails softly (status 1, WHY set) when
# the random line-up got in the ship's way. The stage's enemies shoot from its
# first seconds: the ship is flown first, while it still blinks from the start
# of the stage and no shot can take its energy (screenshots are slow on a
# loaded machine, and every second of them is the stage's).
fly_once() {
  click_at "$PLAY_AT"
  enter_stage

  # Flight: the ship is at the left, once the stage has faded in, and goes
  # right while Right is held. The key is let go before the screenshots,
  # which can take longer than the flight to the scenery ahead.
  x_rest=$(furthest_ship_x rest)
  hold_key Right 0.3
  sleep 0.1
  x_moved=$(furthest_ship_x moved)
  WHY="the ship is not at the left at the start (x $x_rest)"
  [ "$x_rest" -ge 0 ] && [ "$x_rest" -lt 120 ] || return 1
  WHY="the ship did not fly right (x $x_rest, then $x_moved)"
  [ "$x_moved" -gt $((x_rest + 30)) ] || return 1

  # Sound: loud while Space is held.
  local c0 c
  c0=$(sound_bytes)
  hold_key space 1.5
  c=$(sound_bytes)
  loud=$(peak "$c0" "$c")
  [ "$loud" -gt 2000 ] || fail "firing makes no sound (peak $loud)"
}

start_game
wait_window
sleep 3
press space
sleep 2

# Sound: quiet in the menu.
a=$(sound_bytes)
sleep 1
b=$(sound_bytes)
[ "$b" -gt "$a" ] || fail "no sound output is written ($a, $b bytes)"
quiet=$(peak "$a" "$b")
[ "$quiet" -lt 300 ] || fail "the sound is not silent in the menu (peak $quiet)"

# An enemy that rams the ship throws it back: a new game, at most twice more.
for attempt in 1 2 3; do
  fly_once && break
  [ "$attempt" -lt 3 ] || fail "$WHY"
  echo "attempt $attempt: $WHY"
  leave_game
done

leave_game
quit_from_menu 1
wait_exit "Escape, Escape, QUIT and a key did not end the program" 150
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo "ok: sound peak $quiet in the menu, $loud firing; ship at x $x_rest, then $x_moved"
