#!/usr/bin/env bash
# Two copies of the game on one folder, asked to quit at the same moment from
# their main menus, again and again: both end with status 0 and no message of
# a failed save, the table is whole, and no temporary file is left.
source "$(dirname "$0")/lib.sh" "$1"

# The window of the copy started last: the one not in the list given.
new_window() {
  for _ in $(seq 100); do
    for w in $(xdotool search --name Catwing 2>/dev/null); do
      case " $1 " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
    done
    sleep 0.1
  done
  return 1
}

space_to() {
  xdotool keydown --window "$1" space
  sleep 0.15
  xdotool keyup --window "$1" space
}

for round in 1 2 3; do
  touch -d '-1 hour' "$GAME/files/datas.sdt"
  (cd "$WORK" && exec "$GAME/catwing" >"$WORK/a.txt" 2>&1) &
  A_PID=$!
  A_WIN=$(new_window "") || fail "round $round: no window for the first copy"
  (cd "$WORK" && exec "$GAME/catwing" >"$WORK/b.txt" 2>&1) &
  B_PID=$!
  B_WIN=$(new_window "$A_WIN") || fail "round $round: no window for the second copy"
  sleep 3
  space_to "$A_WIN"
  space_to "$B_WIN"
  sleep 3
  kill -0 "$A_PID" && kill -0 "$B_PID" || fail "round $round: a copy ended early: $(cat "$WORK/a.txt" "$WORK/b.txt")"
  kill -TERM "$A_PID" "$B_PID"
  for pid in "$A_PID" "$B_PID"; do
    GAME_PID=$pid
    wait_exit "round $round: a copy still runs after SIGTERM" 150
    [ "$EXIT_STATUS" -eq 0 ] || fail "round $round: status $EXIT_STATUS: $(cat "$WORK/a.txt" "$WORK/b.txt")"
  done
  grep -a "Pas d'ecriture\|not saved" "$WORK/a.txt" "$WORK/b.txt" && fail "round $round: a save failed"
  [ "$(stat -c %s "$GAME/files/datas.sdt")" -eq 250 ] || fail "round $round: the table is not whole"
  [ "$GAME/files/datas.sdt" -nt "$WORK/a.txt" ] || fail "round $round: the table was not written"
  ls "$GAME/files" | grep -Eq '^(datas\.sdt|settings\.sgd|joydata\.cfg)\.' && fail "round $round: a temporary file is left"
  echo "ok round $round"
done
echo "ok: two copies quitting at once leave a whole table"
