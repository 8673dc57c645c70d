#!/usr/bin/env bash
# SIGTERM in play, in the quit prompt and in the menus asks for the normal
# quit: status 0, the table (and the settings once changed) written, no
# temporary file left. A quit signal inherited as ignored stays ignored.
source "$(dirname "$0")/lib.sh" "$1"

term_and_check() {
  kill -TERM "$GAME_PID"
  ended_in_order "$1" "$2" SIGTERM
  grep -q "Shutting down Allegro" "$WORK/stdout.txt" && fail "$1: the library's handler ran"
  echo "ok $1"
}

# A new copy of the game folder whose table is older than the mark.
fresh_copy() {
  copy_game
  touch -d '-1 hour' "$GAME/files/datas.sdt"
  touch "$WORK/mark"
  sleep 1
}

fresh() {
  fresh_copy
  start_game
  wait_window
}

fresh
start_playing
sleep 1
term_and_check play 0

fresh
start_playing
sleep 1
xdotool keydown --window "$(window_id)" Escape
sleep 1
term_and_check quit_prompt 0
# the server keeps a key held until it is let go
xdotool keyup Escape

fresh
sleep 3
press space
sleep 2
term_and_check main_menu 0

fresh
sleep 3
press space
sleep 2
click_at "$OPTIONS_AT"
sleep 2
term_and_check options_menu 1

# SIGINT and SIGHUP do the same; a SIGINT inherited as ignored stays ignored
fresh_with() {
  fresh_copy
  (cd "$WORK" && exec "$@" "$GAME/catwing" >"$WORK/stdout.txt" 2>&1) &
  GAME_PID=$!
  wait_window
}

sig_and_check() {
  local name="$1" sig="$2"
  kill "-$sig" "$GAME_PID"
  wait_exit "$name: still running after SIG$sig" 100
  [ "$EXIT_STATUS" -eq 0 ] || fail "$name: status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"
  [ "$GAME/files/datas.sdt" -nt "$WORK/mark" ] || fail "$name: the table was not written"
  echo "ok $name"
}

fresh_with env --default-signal=INT
start_playing
sig_and_check play_sigint INT

fresh_with env
sleep 3
sig_and_check opening_sighup HUP

# A quit signal inherited as ignored stays ignored, at the opening and in the
# menu, however often it comes (the library's own handler for SIGQUIT once
# shut it down under the running timer); the game then quits on another.
ignored_and_check() {
  local sig="$1" other="$2" round="$3"
  fresh_with env "--ignore-signal=$sig"
  for _ in 1 2 3; do kill "-$sig" "$GAME_PID"; sleep 0.2; done
  sleep 2
  press space
  for _ in 1 2 3 4 5; do kill "-$sig" "$GAME_PID" 2>/dev/null; sleep 0.2; done
  sleep 1
  kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID"; fail "an ignored SIG$sig ended the game (status $?)"; }
  grep -q "Shutting down Allegro" "$WORK/stdout.txt" && fail "an ignored SIG$sig reached the library's handler"
  sig_and_check "ignored_sig${sig,,}_then_${other,,}_$round" "$other"
}

for round in 1 2; do
  for sig in INT HUP QUIT; do ignored_and_check "$sig" TERM "$round"; done
  ignored_and_check TERM INT "$round"
done

# Not ignored, SIGQUIT keeps its default action: the program ends at once by
# the signal, and the library's handler never runs.
fresh_with env
sleep 3
kill -QUIT "$GAME_PID"
wait_exit "still running after SIGQUIT" 100
[ "$EXIT_STATUS" -eq $((128 + 3)) ] || fail "SIGQUIT: status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"
grep -q "Shutting down Allegro" "$WORK/stdout.txt" && fail "SIGQUIT reached the library's handler"
echo "ok default_sigquit"
