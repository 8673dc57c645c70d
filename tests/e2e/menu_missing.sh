#!/usr/bin/env bash
# Without the menu backdrop the program cannot show its menus: after the
# opening key it says which file is missing in red and, after a key, shuts
# down with exit status 1.
source "$(dirname "$0")/lib.sh" "$1"

rm -f "$GAME/Datas/menu.dat"
start_game
wait_window
sleep 3
press space
sleep 1
shot message
red=$(count_colour message 400x12+45+48 "rgb(255,0,0)")
[ "$red" -gt 100 ] || fail "no message in red at (50, 50) ($red pixels)"
key_ends_program "after the message" 1
echo "ok: message ($red red pixels), exit 1"
