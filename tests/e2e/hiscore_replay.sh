#!/usr/bin/env bash
# An entry of the high-score table that keeps its game's replay is marked in
# the HI-SCORES panel; its number key plays that game, a key ends it, the
# panel comes back with the mark, and the table is as it was.
source "$(dirname "$0")/lib.sh" "$1"

PANEL="rgb(142,88,89)"
MARK="rgb(255,210,40)"
# where the best entry's mark lies, under the banner of the panel at rest
MARK_AT="10x12+174+218"

le32() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
# The first demo kept as the game of the best entry: a nameless entry of its
# score, nine others below it.
DEMO="$GAME/replays/demo1.cwr"
score=$(od -An -tu4 -j56 -N4 "$DEMO" | tr -d ' ')
{
  head -c 21 /dev/zero
  le32 "$score"
  for k in 1 2 3 4 5 6 7 8 9; do
    printf 'CAT'
    head -c 18 /dev/zero
    le32 $((score / 2 - k))
  done
} >"$GAME/files/datas.sdt"
[ "$(stat -c %s "$GAME/files/datas.sdt")" -eq 250 ] || fail "the test's table is not 250 bytes"
mkdir -p "$GAME/files/replays"
cp "$DEMO" "$GAME/files/replays/datas-1.cwr"
cp "$GAME/files/datas.sdt" "$WORK/table_before"

# The panel at rest with the best entry marked, waited for at most $1 tries:
# the end of a game fades the whole screen to the panel's colour first, so the
# mark tells the panel from it.
marked_panel_up() {
  for _ in $(seq "$1"); do
    shot "$2"
    [ "$(count_colour "$2" 300x2+170+150 "$PANEL")" -eq 600 ] &&
      [ "$(count_colour "$2" "$MARK_AT" "$MARK" | cut -d. -f1)" -ge 20 ] && { sleep 0.3; return 0; }
    sleep 0.25
  done
  return 1
}

start_game
wait_window
sleep 3
press space
sleep 2
click_at "$HISCORES_AT"
marked_panel_up 120 panel || fail "no HI-SCORES panel with the best entry marked"
[ "$(count_colour panel 10x12+174+243 "$MARK" | cut -d. -f1)" -eq 0 ] || fail "the second entry is marked without its replay"

# its number plays it
press 1
seen=0
for _ in $(seq 480); do
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with the replay: $(cat "$WORK/stdout.txt")"
  shot replaying
  if shows_play replaying; then seen=1; break; fi
  sleep 0.25
done
[ "$seen" -eq 1 ] || fail "the entry's replay did not play"
sleep 1
press a
marked_panel_up 240 back || fail "the panel and its mark did not come back after the replay"
grep -q "went otherwise" "$WORK/stdout.txt" && fail "the replay diverged: $(cat "$WORK/stdout.txt")"
cmp -s "$GAME/files/datas.sdt" "$WORK/table_before" || fail "a replay wrote the high-score table"

press space
quit_from_menu
wait_exit "the game did not end from the menu" 150
cmp -s "$GAME/files/datas.sdt" "$WORK/table_before" || fail "the table changed"
[ -s "$GAME/files/replays/datas-1.cwr" ] || fail "the entry lost its replay"
echo "hiscore_replay: ok"
