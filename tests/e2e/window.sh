#!/usr/bin/env bash
# The window on a desktop with a window manager (openbox): xprop shows the
# launcher's class, the process and the icon; the close button (the
# WM_DELETE_WINDOW message, as wmctrl -c asks the manager to send it) at the
# main menu, in the options and in play ends the game in order; F11 and
# Alt+Enter twice give the window back as it was; in play, the focus given
# to another window or the window hidden freezes the stage under PAUSE, and
# only a key typed once the focus is back resumes.
E2E_SCREEN=800x600x16
source "$(dirname "$0")/lib.sh" "$1"

openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
OTHER_PID=""
window_cleanup() {
  [ -z "$OTHER_PID" ] || kill "$OTHER_PID" 2>/dev/null || true
  kill "$WM_PID" 2>/dev/null || true
  e2e_cleanup
}
trap window_cleanup EXIT
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"

# The manager frames the window: screenshots are of the window itself.
shot() { import -window "$(window_id)" "$WORK/$1.png"; }
# How many pixels of two screenshots differ.
differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 | cut -d' ' -f1; }
# The normal font's ink where PAUSE stands.
pause_ink() { count_colour "$1" 240x60+200+205 "rgb(199,251,213)" | cut -d. -f1; }

fresh() {
  copy_game
  touch -d '-1 hour' "$GAME/files/datas.sdt"
  touch "$WORK/mark"
  sleep 1
  start_game --window
  wait_window
}

close_and_check() {
  wmctrl -c Catwing || fail "$1: wmctrl found no window to close"
  ended_in_order "$1" "$2" "the close button"
  echo "ok close button: $1"
}

# The properties, then the close button at the main menu.
fresh
w="$(window_id)"
props="$(xprop -id "$w" WM_CLASS _NET_WM_PID WM_NAME)"
grep -q 'WM_CLASS(STRING) = "catwing", "Catwing"' <<<"$props" || fail "the class: $props"
grep -q "_NET_WM_PID(CARDINAL) = $GAME_PID\$" <<<"$props" || fail "the process: $props (pid $GAME_PID)"
grep -q 'WM_NAME(STRING) = "Catwing"' <<<"$props" || fail "the title: $props"
grep -q "^StartupWMClass=Catwing\$" "$(dirname "$0")/../../desktop/catwing.desktop" ||
  fail "the launcher names another class"
icons="$(xprop -id "$w" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
[ "$icons" = "Icon (32 x 32) Icon (48 x 48) Icon (128 x 128) " ] || fail "the icons: '$icons'"
echo "ok xprop: class, process, title, icons $icons"
sleep 3
press space
sleep 2

# F11 twice at the main menu: full screen and back, or the window kept where
# the display offers none (here), the same size and the same picture.
# Alt+Enter the same, with the pointer on PLAY: its Enter does not press it.
geometry() { xdotool getwindowgeometry "$w" | awk '/Geometry/ {print $2}'; }
size_before="$(geometry)"
# shellcheck disable=SC2086
xdotool mousemove --window "$w" $PLAY_AT
sleep 0.5
shot menu_before
for keys in F11 alt+Return; do
  press "$keys"
  sleep 1
  press "$keys"
  sleep 1
  xwininfo -id "$w" | grep -q "IsViewable" || fail "no window after $keys twice"
  [ "$(geometry)" = "$size_before" ] || fail "$keys twice: a $(geometry) window, not $size_before"
  shot menu_after
  [ "$(differing menu_before menu_after)" -lt 100 ] || fail "$keys twice changed the picture"
  kill -0 "$GAME_PID" 2>/dev/null || fail "$keys ended the game"
done
echo "ok F11 and Alt+Enter twice: the window as it was"
close_and_check main_menu 0

fresh
sleep 3
press space
sleep 2
click_at "$OPTIONS_AT"
sleep 2
close_and_check options 1

# Until the stage stands still under PAUSE: two screenshots a second apart the same.
wait_frozen() {
  for _ in $(seq 40); do
    sleep 0.5
    shot paused_a
    [ "$(pause_ink paused_a)" -gt 100 ] || continue
    sleep 1
    shot paused_b
    [ "$(differing paused_a paused_b)" = 0 ] && return 0
  done
  fail "the stage did not freeze under PAUSE $1 (ink $(pause_ink paused_a))"
}

# Focus back: still paused until a key, which resumes the play.
resume() {
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || wmctrl -a Catwing
  wait_frozen "$1, the focus back"
  press space
  for _ in $(seq 20); do
    sleep 0.5
    shot resumed
    if [ "$(differing paused_b resumed)" -gt 1000 ] && [ "$(pause_ink resumed)" -lt 50 ]; then
      shows_play resumed || fail "no play after the resume $1"
      echo "ok $1: the stage frozen under PAUSE, a key with the focus back resumes"
      return 0
    fi
  done
  fail "a key with the focus back did not resume the play $1"
}

fresh
w="$(window_id)"
start_playing
# in the corner, clear of the game's window
xmessage -geometry -0-0 "elsewhere" >/dev/null 2>&1 &
OTHER_PID=$!
wait_frozen "with the focus elsewhere"
kill "$OTHER_PID" 2>/dev/null
wait "$OTHER_PID" 2>/dev/null
OTHER_PID=""
resume "focus elsewhere"
xdotool windowminimize --sync "$w"
sleep 1
resume "window hidden"
close_and_check play 0
