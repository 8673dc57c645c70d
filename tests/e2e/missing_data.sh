#!/usr/bin/env bash
# The game binary without its data folders stops with a message that names
# the folder it looked in, and exit status 1, before any window opens.
set -u
GAME_SRC="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/lonely"
cp "$GAME_SRC/catwing" "$WORK/lonely/"
cd /
env -u DISPLAY timeout 20 "$WORK/lonely/catwing" >"$WORK/out.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status"; cat "$WORK/out.txt"; exit 1; }
grep -q "$WORK/lonely/Datas" "$WORK/out.txt" || { echo "FAIL: the message does not name the folder"; cat "$WORK/out.txt"; exit 1; }
echo "ok: $(cat "$WORK/out.txt")"
