#!/usr/bin/env bash
# The option menus with the real pointer and keyboard: OPTIONS, two players,
# CONTROLS, player 1's Setup, W for Move up, EXIT, EXIT, SOUNDS, effects +,
# EXIT, EXIT, QUIT. The settings file then holds the three changes, and the
# next start flies player 1's ship up with W. Without an audio device the
# sound menu says so and keeps the level set.
source "$(dirname "$0")/lib.sh" "$1"

FACE="rgb(198,251,214)"   # the labels' letters
# Places on the screen of the menus' buttons (box at 170, 150).
PLAYERS_AT="320 251"
CONTROLS_AT="320 296"
SOUNDS_AT="320 341"
EXIT_AT="320 431"
SETUP1_AT="320 286"
MOVE_UP_AT="210 239"
EFFECTS_PLUS_AT="430 286"
SLIDE=2.5   # a box slides out and the next one in

# Top of player 1's ship: the 20th highest pixel of its blue at the left of the
# play area, where the ships start (player 2's, lower, has a canopy of that
# blue), -1 when none show.
ship_y() {
  colour_profile "$1" 240x448+0+0 "rgb(64,128,236)" rows |
    awk '{n += $1} n >= 19.5 {print NR - 1; exit} END {if (n < 19.5) print -1}'
}
# Lite pixels under a title's place: the menu with that title rests there.
title_lit() { count_colour "$1" 300x24+170+178 "$LITE"; }
le32_at() { od -An -t d4 -j "$1" -N 4 "$GAME/files/settings.sgd" | tr -d ' '; }

start_game
wait_window
sleep 3
press space
sleep 2
click_at "$OPTIONS_AT"; sleep "$SLIDE"
shot options
[ "$(title_lit options)" -gt 50 ] || fail "OPTIONS does not open the options menu"
click_at "$PLAYERS_AT"; sleep 0.5
click_at "$CONTROLS_AT"; sleep "$SLIDE"
click_at "$SETUP1_AT"; sleep "$SLIDE"
shot keys
[ "$(title_lit keys)" -gt 50 ] || fail "Setup does not open player 1's keys"
click_at "$MOVE_UP_AT"; sleep 0.5
press w
shot key_set
click_at "$EXIT_AT"; sleep "$SLIDE"
click_at "$EXIT_AT"; sleep "$SLIDE"
click_at "$SOUNDS_AT"; sleep "$SLIDE"
shot sounds
[ "$(title_lit sounds)" -gt 50 ] || fail "SOUNDS does not open the sound menu"
click_at "$EFFECTS_PLUS_AT"; sleep 0.5
click_at "$EXIT_AT"; sleep "$SLIDE"
click_at "$EXIT_AT"; sleep "$SLIDE"
# Back in the main menu the pointer rests on OPTIONS, not on QUIT under the EXIT just clicked.
at=$(xdotool getmouselocation | awk '{print substr($1, 3), substr($2, 3)}')
[ "$at" = "$OPTIONS_AT" ] || fail "back from the options the pointer is at $at, not on OPTIONS"
click_at "$QUIT_AT"; sleep 2
press space
wait_exit "QUIT and a key did not end the program" 100
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"

[ "$(stat -c %s "$GAME/files/settings.sgd")" -eq 92 ] || fail "the settings file is not 92 bytes"
effects=$(le32_at 4)
players=$(le32_at 8)
up=$(le32_at 20)
[ "$effects" -eq 135 ] || fail "effects volume $effects, not 135"
[ "$players" -eq 2 ] || fail "players $players, not 2"
[ "$up" -eq 23 ] || fail "player 1's Move up key $up, not W (23)"

# The next start: player 1 climbs with W, pressed as soon as the stage shows,
# before the first enemies come in range. The ship gathers speed slowly on a
# loaded machine, a ship just hit does not answer its keys for a moment, and
# one may still be lost to the line-up before it climbs: then a new start,
# up to four in all.
climbed=""
for game in 1 2 3 4; do
  start_game
  wait_window
  start_playing
  w="$(window_id)"
  shot rest
  y_rest=$(ship_y rest)
  xdotool keydown --window "$w" w
  sleep 1.2
  shot climbed
  xdotool keyup --window "$w" w
  y_up=$(ship_y climbed)
  [ "$y_rest" -ge 0 ] && [ "$y_up" -ge 0 ] && [ "$y_up" -lt $((y_rest - 10)) ] && climbed=yes && break
  stop_game
done
[ -n "$climbed" ] || fail "W did not fly player 1 up (y $y_rest, then $y_up)"
leave_game
quit_from_menu 1
wait_exit "Escape, Escape, QUIT and a key did not end the program" 150

# With no audio device the sound menu says so under its levels, and the level
# the player sets is still kept.
copy_game
SDL_AUDIODRIVER=no-such-driver start_game
wait_window
sleep 3
press space
sleep 2
click_at "$OPTIONS_AT"; sleep "$SLIDE"
click_at "$SOUNDS_AT"; sleep "$SLIDE"
shot silent
notice=$(count_colour silent 300x24+170+386 "$FACE" | cut -d. -f1)
[ "$notice" -gt 50 ] || fail "the sound menu does not say there is no audio device ($notice pixels of its letters)"
[ "$(count_colour sounds 300x24+170+386 "$FACE" | cut -d. -f1)" -lt 10 ] || fail "the notice shows with a device"
click_at "$EFFECTS_PLUS_AT"; sleep 0.5
click_at "$EXIT_AT"; sleep "$SLIDE"
click_at "$EXIT_AT"; sleep "$SLIDE"
click_at "$QUIT_AT"; sleep 2
press space
wait_exit "QUIT and a key did not end the silent game" 100
[ "$EXIT_STATUS" -eq 0 ] || fail "the silent game: exit status $EXIT_STATUS"
grep -q "no audio device" "$WORK/stdout.txt" || fail "the console does not say there is no audio device"
[ "$(le32_at 4)" -eq 135 ] || fail "without sound the effects volume is $(le32_at 4), not 135"
echo "ok: settings effects $effects, players $players, Move up $up; player 1 at y $y_rest, then $y_up with W (start $game); no-device notice $notice pixels"
