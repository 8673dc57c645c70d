#!/usr/bin/env bash
# SIGTERM in play, in the quit prompt and in the menus asks for the normal
# quit: status 0, the table (and the settings once changed) written, no
# temporary file left.
source "$(dirname "$0")/lib.sh" "$1"

term_and_check() {
  local name="$1" want_settings="$2"
  kill -TERM "$GAME_PID"
  wait_exit "$name: still running after SIGTERM" 100
  [ "$EXIT_STATUS" -eq 0 ] || fail "$name: status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"
  [ "$GAME/files/datas.sdt" -nt "$WORK/mark" ] || fail "$name: the table was not written"
  [ "$(stat -c %s "$GAME/files/datas.sdt")" -eq 250 ] || fail "$name: the table is not whole"
  if [ "$want_settings" = 1 ]; then
    [ -s "$GAME/files/settings.sgd" ] || fail "$name: the settings were not written"
  fi
  ls "$GAME/files" | grep -Eq '^(datas\.sdt|settings\.sgd|joydata\.cfg)\.' && fail "$name: a temporary file is left"
  grep -q "Shutting down Allegro" "$WORK/stdout.txt" && fail "$name: the library's handler ran"
  echo "ok $name"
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

fresh_with env --ignore-signal=INT
sleep 3
kill -INT "$GAME_PID"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "an ignored SIGINT ended the game"
press space
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after an ignored SIGINT"
sig_and_check ignored_sigint_then_term TERM
