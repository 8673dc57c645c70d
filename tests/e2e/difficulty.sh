#!/usr/bin/env bash
# The choices of play with the real pointer and keyboard: OPTIONS, GAME, the
# difficulty turned to EASY, auto-fire on, player 2 on a key, the pause off,
# EXIT, EXIT, PLAY, then Escape twice: the score of 0 enters the Easy table
# (seeded low, its best entry out of reach), whose file gets the name while
# datas.sdt stays as it was; options.cfg holds the four choices. After a
# restart Easy is still in force: a second game enters the Easy table again.
source "$(dirname "$0")/lib.sh" "$1"

GAME_AT="320 386"
# The lines of GAME SETTING, left-aligned at x 20 in the box at (170, 150).
DIFFICULTY_AT="250 241"
AUTO_FIRE_AT="250 286"
PLAYER2_AT="250 331"
PAUSE_AT="250 376"
EXIT_AT="320 431"
EASY="$GAME/files/datas_easy.sdt"
NORMAL_TABLE="$GAME/files/datas.sdt"

# Ten records of a name (21 bytes) and a score (4, little-endian): the best
# at 1000000, the nine others at -1, so that any score of a short game takes
# place 2 without the end show.
seed_easy_table() {
  {
    printf 'BEST'; head -c 17 /dev/zero; printf '\100\102\017\000'
    for _ in $(seq 9); do printf 'LOW'; head -c 18 /dev/zero; printf '\377\377\377\377'; done
  } >"$EASY"
}

# Lite pixels under a title's place: the menu with that title rests there.
title_lit() { count_colour "$1" 300x24+170+178 "$LITE"; }

wait_title() {
  for _ in $(seq 60); do
    shot "$1"
    [ "$(title_lit "$1" | cut -d. -f1)" -gt 50 ] && return 0
    sleep 0.25
  done
  fail "$2"
}

# From the main menu: PLAY, the stage, Escape twice, the name typed at place 2.
play_and_enter() {
  click_at "$PLAY_AT"
  enter_stage
  sleep 2
  press Escape
  sleep 0.3
  press Escape
  wait_for_colour entry 600x30+0+55 "$LITE" 300 30 || fail "no high-score list for the name: $(cat "$WORK/stdout.txt")"
  sleep 1
  for k in $(echo "$1" | fold -w1); do press "$k"; done
  press Return
  for _ in $(seq 40); do grep -q "$1" "$EASY" 2>/dev/null && return 0; sleep 0.25; done
  fail "the name $1 is not in the Easy table"
}

seed_easy_table
normal_before="$(md5sum <"$NORMAL_TABLE")"

start_game
wait_window
sleep 3
press space
sleep 2
click_at "$OPTIONS_AT"
wait_title options "OPTIONS does not open the options menu"
click_at "$GAME_AT"
wait_title game "GAME does not open the game settings"
click_at "$DIFFICULTY_AT"   # NORMAL, then HARD
click_at "$DIFFICULTY_AT"   # EASY
click_at "$AUTO_FIRE_AT"
click_at "$PLAYER2_AT"
click_at "$PAUSE_AT"
sleep 0.5
shot game_set
click_at "$EXIT_AT"
wait_title back "EXIT does not come back to OPTIONS"
click_at "$EXIT_AT"
sleep 3
play_and_enter EZPILOT
[ "$(stat -c %s "$EASY")" -eq 250 ] || fail "the Easy table is not 250 bytes"
[ "$(md5sum <"$NORMAL_TABLE")" = "$normal_before" ] || fail "datas.sdt changed"
grep -q EZPILOT "$NORMAL_TABLE" && fail "the name went into datas.sdt"
quit_from_menu
wait_exit "the game did not end after QUIT" 100

cfg="$GAME/files/options.cfg"
[ -f "$cfg" ] || fail "no options.cfg"
for line in "difficulty = easy" "auto_fire = on" "player2_joins = on_key" "pause_on_focus_loss = off"; do
  grep -qx "$line" "$cfg" || fail "options.cfg lacks '$line': $(cat "$cfg")"
done

# A restart reads the choices: the HI-SCORES panel names EASY between its
# banner and its list, and the next game is Easy again.
start_game
wait_window
sleep 3
press space
sleep 2
click_at "$HISCORES_AT"
wait_for_colour panel 640x30+0+165 "$LITE" 300 30 || fail "no HI-SCORES panel"
sleep 1
shot panel
named=$(($(count_colour panel 200x22+220+218 "$LITE" | cut -d. -f1) + $(count_colour panel 200x22+220+218 "$NORMAL" | cut -d. -f1)))
[ "$named" -gt 30 ] || fail "the HI-SCORES panel does not name the difficulty ($named pixels)"
press space
sleep 3
play_and_enter AGAIN
grep -q EZPILOT "$EASY" || fail "the first name left the Easy table"
grep -q AGAIN "$NORMAL_TABLE" && fail "the second name went into datas.sdt"
quit_from_menu
wait_exit "the game did not end after the second QUIT" 100
echo "difficulty: PASS"
