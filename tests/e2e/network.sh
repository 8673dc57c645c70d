#!/usr/bin/env bash
# Two real games on two X servers of this machine, one hosting on a port the
# system picks and the other joining it on the loopback address: the host's
# menu starts the game, both players fly with their own keys for 30 s, then
# Escape on the joiner brings the quit prompt up on both at the same frame,
# where the two screens are the same picture. Escape there ends the game on
# both, and each comes back to its main menu.
source "$(dirname "$0")/lib.sh" "$1"

HOST_DISPLAY="$DISPLAY"
HOST_XVFB="$XVFB_PID"
start_xvfb 640x480x16 $(seq 90 119) || fail "no second X server"
JOIN_DISPLAY="$DISPLAY"
JOIN_XVFB="$XVFB_PID"
XVFB_PID="$HOST_XVFB"
export DISPLAY="$HOST_DISPLAY"
GAME2="$WORK/game2"
cp -r "$GAME" "$GAME2"
JOIN_PID=""
network_cleanup() {
  if [ -n "$JOIN_PID" ]; then
    kill "$JOIN_PID" 2>/dev/null || true
    wait "$JOIN_PID" 2>/dev/null || true
  fi
  kill "$JOIN_XVFB" 2>/dev/null || true
  wait "$JOIN_XVFB" 2>/dev/null || true
  e2e_cleanup
}
trap network_cleanup EXIT

# on either display: on DISPLAY=... cmd
# xdotool's complaint about the focus of a display without a window manager is noise
on() { local d="$1"; shift; DISPLAY="$d" "$@" 2>/dev/null; }
# Each game's window is found once, so that every key of the test, the
# Space held through the flight and its release among them, goes to the same
# window, not to wherever a search that came back empty would send it.
declare -A WIN
window_on() { echo "${WIN[$1]}"; }
press_on() {
  local w
  w="$(window_on "$1")"
  on "$1" xdotool keydown --window "$w" "$2"
  sleep 0.15
  on "$1" xdotool keyup --window "$w" "$2"
  sleep 0.3
}
# Waits up to $3 seconds for the line $2 in the console file $1.
wait_line() {
  for _ in $(seq $(($3 * 10))); do
    grep -q "$2" "$1" && return 0
    sleep 0.1
  done
  return 1
}

start_game --window --host 0
wait_window
WIN[$HOST_DISPLAY]="$(window_id)"
sleep 3
press space
wait_line "$WORK/stdout.txt" "waiting for player 2 on port" 60 || fail "the host does not wait: $(cat "$WORK/stdout.txt")"
PORT="$(grep -o 'on port [0-9]*' "$WORK/stdout.txt" | grep -o '[0-9]*$')"

(cd "$WORK" && DISPLAY="$JOIN_DISPLAY" exec "$GAME2/catwing" --window --join "127.0.0.1:$PORT" >"$WORK/join.txt" 2>&1) &
JOIN_PID=$!
for _ in $(seq 100); do
  WIN[$JOIN_DISPLAY]="$(on "$JOIN_DISPLAY" xdotool search --name Catwing | head -n 1)"
  [ -n "${WIN[$JOIN_DISPLAY]}" ] && break
  sleep 0.1
done
[ -n "${WIN[$JOIN_DISPLAY]}" ] || fail "no window of the joiner: $(cat "$WORK/join.txt")"
sleep 3
press_on "$JOIN_DISPLAY" space
wait_line "$WORK/join.txt" "connected to 127.0.0.1" 30 || fail "the joiner did not connect: $(cat "$WORK/join.txt")"
wait_line "$WORK/stdout.txt" "player 2 is there" 10 || fail "the host did not see its player"

# the host's menu: PLAY, then its key at the preparation screen answers on both
wait_for_colour menu 120x32+260+220 "$LITE" 30 60 || wait_for_colour menu 120x32+260+220 "$NORMAL" 30 5 ||
  fail "no main menu on the host"
click_at "$PLAY_AT"
wait_for_colour ready 200x30+220+425 "$LITE" 50 60 || fail "no preparation screen on the host"
press space
sleep 3
shot host_play
DISPLAY="$JOIN_DISPLAY" shot join_play
shows_play host_play || fail "the host does not play"
shows_play join_play || fail "the joiner does not play"

# 30 s of both players flying: up and down, firing
end=$((SECONDS + 30))
while [ $SECONDS -lt $end ]; do
  for d in "$HOST_DISPLAY" "$JOIN_DISPLAY"; do
    on "$d" xdotool keydown --window "$(window_on "$d")" space
  done
  press_on "$HOST_DISPLAY" Up
  press_on "$JOIN_DISPLAY" Down
  press_on "$HOST_DISPLAY" Down
  press_on "$JOIN_DISPLAY" Up
done
for d in "$HOST_DISPLAY" "$JOIN_DISPLAY"; do on "$d" xdotool keyup --window "$(window_on "$d")" space; done

# Escape on the joiner: the prompt on both, over the same frame
press_on "$JOIN_DISPLAY" Escape
wait_for_colour host_quit 200x30+260+195 "$NORMAL" 50 30 || fail "no quit prompt on the host"
DISPLAY="$JOIN_DISPLAY" wait_for_colour join_quit 200x30+260+195 "$NORMAL" 50 30 || fail "no quit prompt on the joiner"
sleep 1
shot host_quit
DISPLAY="$JOIN_DISPLAY" shot join_quit
differ="$(compare -metric AE "$WORK/host_quit.png" "$WORK/join_quit.png" null: 2>&1 || true)"
[ "$differ" = "0" ] || fail "the two screens differ at the quit prompt in $differ pixels"

# Escape at the prompt, answered on the host: both games end, each to its own end steps
press_on "$HOST_DISPLAY" Escape
wait_for_colour high_scores 600x30+0+55 "$LITE" 300 30 || fail "no high-score list on the host"
DISPLAY="$JOIN_DISPLAY" wait_for_colour join_scores 600x30+0+55 "$LITE" 300 30 || fail "no high-score list on the joiner"
cmp -s "$GAME/files/replays/last.cwr" "$GAME2/files/replays/last.cwr" || fail "the two replays differ"
echo "PASS"
