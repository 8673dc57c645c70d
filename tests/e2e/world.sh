#!/usr/bin/env bash
# After the opening picture a game starts: the stage and its status bar are on
# the screen, the landscape scrolls, and Escape, Escape ends the program.
source "$(dirname "$0")/lib.sh" "$1"

start_game
wait_window
start_playing
shot stage_a
sleep 1.5
shot stage_b

# The status bar: a panel with its gauges, not a flat strip.
convert "$WORK/stage_a.png" -crop 640x32+0+448 +repage "$WORK/bar.png"
bar=$(picture_spread bar)
awk "BEGIN{exit !($bar > 0.04)}" || fail "no status bar (spread $bar)"
# The play area holds a picture, and it moves: about 54 pixels of scrolling
# lie between the two shots.
convert "$WORK/stage_a.png" -crop 640x448+0+0 +repage "$WORK/play_a.png"
convert "$WORK/stage_b.png" -crop 640x448+0+0 +repage "$WORK/play_b.png"
play=$(picture_spread play_a)
awk "BEGIN{exit !($play > 0.04)}" || fail "nothing in the play area (spread $play)"
# Pixels that differ between two pictures.
changed() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | awk '{print $1 + 0}'; }
moved=$(changed play_a play_b)
awk "BEGIN{exit !($moved > 20000)}" || fail "the picture does not scroll ($moved pixels changed)"
convert "$WORK/stage_b.png" -crop 640x32+0+448 +repage "$WORK/bar_b.png"
still=$(changed bar bar_b)
awk "BEGIN{exit !($still < 2000)}" || fail "the status bar changes while nothing happens ($still pixels)"

leave_game
quit_from_menu 1
wait_exit "Escape, Escape, QUIT and a key did not end the program" 150
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
echo "ok: status bar (spread $bar), play area (spread $play), $moved pixels moved, bar still ($still)"
