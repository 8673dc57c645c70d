#!/usr/bin/env bash
# Damaged copies of the game folder: every case ends within its bound, with
# its message on the console and status 1, never by a signal; the high-score
# table and the settings are left as they were.
# Usage: damaged.sh GAME_DIR [all]   (without "all": a subset of every kind)
source "$(dirname "$0")/lib.sh" "$1"
WHICH="${2:-ci}"

# The library's message window is answered by a stand-in that notes its text.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xmessage" <<'XM'
#!/bin/sh
echo "xmessage: $*" >>"$XMESSAGE_LOG"
exit 101
XM
chmod +x "$WORK/bin/xmessage"
export PATH="$WORK/bin:$PATH" XMESSAGE_LOG="$WORK/xmessage.txt"

# A file cut to a part of its size: tenths, or "-1" for all but its last byte.
cut_file() {
  local size
  size=$(stat -c %s "$1")
  if [ "$2" = "-1" ]; then truncate -s $((size - 1)) "$1"; else truncate -s $((size * $2 / 10)) "$1"; fi
}

# damage: what is done to the folder; phase: "start" (read before the menu)
# or "play" (read when a game starts); ci: part of the short run.
#   name                 phase  ci  damage
CASES=(
  "ouverture_missing     start  1   rm Datas/ouverture.dat"
  "ouverture_empty       start  0   : >Datas/ouverture.dat"
  "ouverture_cut_half    start  1   cut_file Datas/ouverture.dat 5"
  "ouverture_cut_last    start  0   cut_file Datas/ouverture.dat -1"
  "ouverture_other       start  0   cp Datas/menu.dat Datas/ouverture.dat"
  "menu_missing          start  0   rm Datas/menu.dat"
  "menu_cut_tenth        start  0   cut_file Datas/menu.dat 1"
  "menu_other            start  1   cp Datas/genimg.dat Datas/menu.dat"
  "font_missing          start  0   rm files/police01.fnt"
  "font_cut              start  1   cut_file files/police01.fnt 5"
  "font_lite_cut         start  0   cut_file files/police01l.fnt 9"
  "no_audio_device       start  1   export SDL_AUDIODRIVER=bogus"
  "genimg_missing        play   0   rm Datas/genimg.dat"
  "genimg_empty          play   0   : >Datas/genimg.dat"
  "genimg_cut_half       play   0   cut_file Datas/genimg.dat 5"
  "genimg_other          play   1   cp Datas/boss1.dat Datas/genimg.dat"
  "sprites_missing       play   0   rm Datas/sprites.dat"
  "sprites_cut_tenth     play   0   cut_file Datas/sprites.dat 1"
  "sprites_cut_half      play   1   cut_file Datas/sprites.dat 5"
  "sprites_cut_last      play   0   cut_file Datas/sprites.dat -1"
  "sprites_other         play   0   cp Datas/genimg.dat Datas/sprites.dat"
  "level01_empty         play   0   : >Datas/level01.dat"
  "level01_cut_half      play   0   cut_file Datas/level01.dat 5"
  "level01_other         play   1   cp Datas/sprites.dat Datas/level01.dat"
  "boss1_missing         play   0   rm Datas/boss1.dat"
  "boss1_cut_half        play   0   cut_file Datas/boss1.dat 5"
  "boss1_other           play   1   cp Datas/level01.dat Datas/boss1.dat"
)

sums() { (cd "$GAME/files" && md5sum datas.sdt settings.sgd 2>/dev/null; ls); }

# Keys for the opening picture and for every message, and PLAY once the menu is up.
drive() {
  local phase="$1" t=0
  sleep 2.5
  while kill -0 "$GAME_PID" 2>/dev/null && [ $t -lt 40 ]; do
    if [ -n "$(window_id)" ]; then
      if [ "$phase" = play ] && [ $t -eq 3 ]; then click_at "$PLAY_AT"; else press space 2>/dev/null; fi
    fi
    sleep 0.5
    t=$((t + 1))
  done
}

run_case() {
  local name="$1" phase="$2" damage="$3" before
  rm -rf "$GAME" "$XMESSAGE_LOG"
  cp -r "$GAME_SRC" "$GAME"
  rm -f "$GAME/files/settings.sgd" "$GAME/files/joydata.cfg"
  (
    cd "$GAME" || exit 1
    eval "$damage"
    before="$(sums)"
    (cd "$WORK" && exec "$GAME/catwing" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
    drive "$phase"
    wait_exit "$name: still running after its bound" 50
    [ "$EXIT_STATUS" -eq 1 ] || fail "$name: status $EXIT_STATUS; $(cat "$WORK/stderr.txt")"
    grep -q "^catwing: " "$WORK/stderr.txt" || fail "$name: nothing on the console"
    [ "$before" = "$(sums)" ] || fail "$name: the table or the settings changed"
    echo "ok $name: $(grep "^catwing: " "$WORK/stderr.txt" | head -n 2 | tr '\n' ' ')"
  ) || exit 1
}

for c in "${CASES[@]}"; do
  read -r name phase ci damage <<<"$c"
  [ "$WHICH" = all ] || [ "$ci" = 1 ] || continue
  run_case "$name" "$phase" "$damage"
done
echo "ok: every damaged folder ended in order"
