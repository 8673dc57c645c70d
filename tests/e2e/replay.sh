#!/usr/bin/env bash
# A game is played and quit: its replay is in the players' folder, and
# --replay on it plays the game back to the same status bar (score, energy,
# power, ships and specials) as the game ended with, then leaves with status 0.
# A key during a replay ends it at once; a damaged replay is refused before
# any window opens.
source "$(dirname "$0")/lib.sh" "$1"

bar_of() { convert "$WORK/$1.png" -crop 640x32+0+448 +repage "$WORK/$1_bar.png"; }
same_bar() { [ "$(compare -metric AE "$WORK/$1_bar.png" "$WORK/$2_bar.png" null: 2>&1)" = "0" ]; }

start_game
wait_window
sleep 3
press space
sleep 2
click_at "$PLAY_AT"
enter_stage
w="$(window_id)"
# Some flying and firing, so that the score can move, while the
# ship still blinks from the start of the stage: nothing takes its energy
# then, and the random line-up cannot end the game before its quit prompt.
xdotool keydown --window "$w" space
for k in Right Up Down Right Down Up; do
  xdotool keydown --window "$w" "$k"
  sleep 0.4
  xdotool keyup --window "$w" "$k"
done
xdotool keyup --window "$w" space
press Escape
# the quit prompt: the last frame stands still under it
sleep 0.5
shot played
bar_of played
shows_play played || fail "the quit prompt does not show the game's status bar"
quit_at_prompt
quit_from_menu
wait_exit "the game did not end from the menu" 150
REPLAY="$GAME/files/replays/last.cwr"
[ -s "$REPLAY" ] || fail "no replay of the game in files/replays/"
[ ! -e "$REPLAY.new" ] || fail "a provisional replay file was left"
cp "$GAME/files/datas.sdt" "$WORK/table_before"

# Watched: the same status bar by its end.
start_game --replay "$REPLAY"
wait_window
seen=0
for _ in $(seq 600); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  shot replayed
  bar_of replayed
  if same_bar played replayed; then seen=1; break; fi
  sleep 0.1
done
[ "$seen" -eq 1 ] || fail "the replay never showed the status bar the game ended with"
wait_exit "the replay did not end by itself" 300
[ "$EXIT_STATUS" -eq 0 ] || fail "the replay ended with status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"
grep -q "went otherwise" "$WORK/stdout.txt" && fail "the replay diverged: $(cat "$WORK/stdout.txt")"
cmp -s "$GAME/files/datas.sdt" "$WORK/table_before" || fail "a replay wrote the high-score table"

# A key in the middle ends it.
start_game --replay "$REPLAY"
wait_window
for _ in $(seq 100); do
  sleep 0.3
  shot playing
  shows_play playing && break
done
shows_play playing || fail "the replay never showed play"
press space
wait_exit "a key did not end the replay" 100
[ "$EXIT_STATUS" -eq 0 ] || fail "status $EXIT_STATUS after a key in the replay"

# A damaged replay: a message on the console, status 1, no window.
head -c 30 "$REPLAY" >"$WORK/cut.cwr"
start_game --replay "$WORK/cut.cwr"
wait_exit "a cut replay was not refused" 100
[ "$EXIT_STATUS" -eq 1 ] || fail "status $EXIT_STATUS for a cut replay"
grep -q "cut short" "$WORK/stdout.txt" || fail "no reason given for the cut replay: $(cat "$WORK/stdout.txt")"
echo "replay: ok"
