#!/usr/bin/env bash
# The main menu left alone for 30 seconds plays a demo game (the status bar
# of play shows); a key ends it at once and the menu comes back.
source "$(dirname "$0")/lib.sh" "$1"

# Pixels of a screenshot unlike the menu's.
unlike_menu() { compare -metric AE -fuzz 3% "$WORK/menu.png" "$WORK/$1.png" null: 2>&1 | cut -d' ' -f1; }
# Play: the status bar shows, and the picture is another than the menu's.
playing() { shows_play "$1" && [ "$(unlike_menu "$1")" -gt 50000 ]; }

start_game
wait_window
sleep 3
press space
sleep 3
shot menu
# the menu, to tell the demo from it
# nothing from the player from here: the demo comes after 30 s
started=$(date +%s)
seen=0
for _ in $(seq 150); do
  sleep 0.5
  shot waiting
  if playing waiting; then seen=1; break; fi
done
[ "$seen" -eq 1 ] || fail "no demo within 75 s of a menu left alone"
waited=$(($(date +%s) - started))
[ "$waited" -ge 29 ] || fail "the demo came after $waited s, before the 30 s"
sleep 2
shot demo
playing demo || fail "the demo does not go on"
press space
back=0
for _ in $(seq 60); do
  sleep 0.5
  shot after
  if [ "$(unlike_menu after)" -lt 2000 ]; then
    back=1
    break
  fi
done
[ "$back" -eq 1 ] || fail "the menu did not come back after a key in the demo"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with the demo"
grep -q "went otherwise" "$WORK/stdout.txt" && fail "the demo diverged: $(cat "$WORK/stdout.txt")"
quit_from_menu 1
wait_exit "the game did not end from the menu" 150
[ "$EXIT_STATUS" -eq 0 ] || fail "status $EXIT_STATUS"
echo "demo: ok"
