#!/usr/bin/env bash
# The front end with real pointer moves and clicks: the opening picture, the
# main menu sliding in, the highlight and sound of a hovered button, PLAY into
# a game, Escape Escape back to the menu, HI-SCORES, QUIT and the goodbye
# screen; and the share of a core the game takes while the menu waits.
source "$(dirname "$0")/lib.sh" "$1"

PLAY_LABEL=120x32+260+220   # the region of the PLAY label on the screen
BOX=300x330+170+150

start_game
wait_window
check_opening
labels=$(count_colour opening "$BOX" "$NORMAL")
[ "$labels" -lt 50 ] || fail "menu labels show on the opening picture ($labels pixels)"

# A key: the box rises from the bottom, its labels below their places at first.
w="$(window_id)"
xdotool mousemove --window "$w" 40 40
press space
shot sliding
sleep 2
shot menu
moving=$(count_colour sliding "$BOX" "$NORMAL")
early=$(count_colour sliding "$PLAY_LABEL" "$NORMAL")
placed=$(count_colour menu "$PLAY_LABEL" "$NORMAL")
[ "$placed" -gt 50 ] || fail "no PLAY label in the main menu ($placed pixels)"
[ "$moving" -gt 50 ] && [ "$early" -lt $((placed / 4)) ] ||
  fail "the box does not slide in ($moving label pixels in the box, $early at PLAY's place)"

# Hovering PLAY lights it in the lite font and plays the hover sound.
a=$(sound_bytes)
sleep 1
b=$(sound_bytes)
xdotool mousemove --window "$w" $PLAY_AT
sleep 1
c=$(sound_bytes)
shot hover
lit=$(count_colour hover "$PLAY_LABEL" "$LITE")
unlit=$(count_colour menu "$PLAY_LABEL" "$LITE")
[ "$lit" -gt 50 ] && [ "$unlit" -lt 10 ] || fail "hovering PLAY does not light it ($unlit, then $lit pixels)"
quiet=$(peak "$a" "$b")
hover=$(peak "$b" "$c")
[ "$quiet" -lt 300 ] || fail "the menu is not silent before the hover (peak $quiet)"
[ "$hover" -gt 1000 ] || fail "the hover makes no sound (peak $hover)"

# While the menu waits, the game takes a small share of a core, and none of
# the library's threads wakes (its clock thread is stopped; SDL's audio
# thread, named apart, plays on).
library_wakes() { game_threads | awk -v main="$GAME_PID" '$1 != main && $2 == "catwing" {print $1, $4}'; }
w0=$(library_wakes)
t0=$(cpu_ticks)
sleep 4
t1=$(cpu_ticks)
w1=$(library_wakes)
share=$(awk "BEGIN{print ($t1 - $t0) / ($(getconf CLK_TCK) * 4)}")
awk "BEGIN{exit !($share < 0.10)}" || fail "the waiting menu takes $share of a core"
woken=$(join <(echo "$w0") <(echo "$w1") | awk '{d = $3 - $2; if (d > m) m = d} END {print m + 0}')
[ "$woken" -lt 20 ] || fail "a thread of the library woke $woken times in 4 s of the waiting menu"

# PLAY: the preparation screen, then after a key the stage with its status bar.
xdotool click --window "$w" 1
enter_stage
sleep 2
shot play
shows_play play || fail "PLAY does not reach play"

# Escape, Escape: the game ends and the main menu comes back.
leave_game
sleep 2
shot back
back=$(count_colour back "$PLAY_LABEL" "$NORMAL")
back_lit=$(count_colour back "$PLAY_LABEL" "$LITE")
[ $((back + back_lit)) -gt 50 ] || fail "the main menu does not come back after the game ($back, $back_lit pixels)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended with the game"

# HI-SCORES: the panel, where the high-score screen exists, closed by Space,
# then by a click whose press and release come at once; the menu again each
# time, with nothing of the panel left across the top of its box.
PANEL="rgb(142,88,89)"
menu_is_back() {
  local again again_lit stripe
  again=$(count_colour "$1" 300x60+170+280 "$NORMAL")
  again_lit=$(count_colour "$1" 300x60+170+280 "$LITE")
  [ $((again + again_lit)) -gt 50 ] || fail "the main menu does not come back after HI-SCORES ($2)"
  stripe=$(count_colour "$1" 300x2+170+150 "$PANEL")
  [ "$stripe" -eq 0 ] || fail "the panel leaves a stripe across the menu box ($stripe pixels, $2)"
}
# Only a click made once the panel waits closes it: the panel's top row is
# waited for (the slide slows down near its end, more so in a slow build).
panel_up() {
  for _ in $(seq 40); do
    shot hiscores
    [ "$(count_colour hiscores 300x2+170+150 "$PANEL")" -eq 600 ] && { sleep 0.3; return 0; }
    sleep 0.25
  done
  return 1
}
click_at "$HISCORES_AT"
panel_up
panel=$(count_colour hiscores "$BOX" "$PANEL")
if [ "$panel" -gt 20000 ]; then
  press space
  sleep 2
  shot after_hiscores
  menu_is_back after_hiscores "Space"
  click_at "$HISCORES_AT"
  panel_up || fail "the panel does not come back"
  xdotool click --window "$w" 1
  sleep 2
  shot after_click
  menu_is_back after_click "a click"
  hiscores_seen="panel closed by Space and by a click"
else
  shot after_hiscores
  menu_is_back after_hiscores "no panel"
  hiscores_seen="no high-score panel in this build"
fi

# QUIT: the goodbye screen, and a key ends the program.
click_at "$QUIT_AT"
wait_for_colour bye 230x30+205+248 "$LITE" 100 20 || fail "no goodbye screen"
thanks=$(count_colour bye 230x30+205+248 "$LITE")
key_ends_program "on the goodbye screen" 0
[ ! -e "$GAME/files/settings.sgd" ] || fail "settings written although the options were not visited"
echo "ok: opening (spread $OPENING_SPREAD), slide ($early then $placed px), hover ($lit px, peak $hover vs $quiet)," \
  "core share $share, library threads woke $woken times in 4 s, play, back in the menu, HI-SCORES ($hiscores_seen), goodbye ($thanks px), exit 0"
