#!/usr/bin/env bash
# The opening picture, the frame loop, the quit prompt and the shutdown, driven
# with real key events and a click on PLAY.
source "$(dirname "$0")/lib.sh" "$1"

start_game
wait_window
check_opening

start_playing
press Escape
sleep 0.5
shot prompt
prompt=$(count_colour prompt 400x120+200+190 "rgb(199,251,213)")
awk "BEGIN{exit !($prompt > 100)}" || fail "no quit prompt in the normal font ($prompt pixels)"

press space
sleep 1
shot resumed
left=$(count_colour resumed 400x120+200+190 "rgb(199,251,213)")
awk "BEGIN{exit !($left < $prompt / 4)}" || fail "the prompt stays after Space ($left pixels)"
kill -0 "$GAME_PID" 2>/dev/null || fail "Space ended the game"

leave_game
quit_from_menu 1
wait_exit "Escape, Escape, QUIT and a key did not end the program" 100
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
[ ! -e "$GAME/files/settings.sgd" ] || fail "settings written although the options were not visited"
echo "ok: opening (spread $OPENING_SPREAD), prompt ($prompt px, $left after Space), exit 0"
