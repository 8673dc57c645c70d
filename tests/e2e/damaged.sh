#!/usr/bin/env bash
# Damaged copies of the game folder: every case ends within its bound, with
# its message on the console and status 1, never by a signal; the high-score
# table and the settings are left as they were. Damaged players' files instead
# let the game play on with the default table, and end as their check says.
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

Z_TABLE="$(head -c 250 /dev/zero | tr '\0' Z)"
FIRST_BAD="the first damaged table"

# The players' files: each damage_NAME has its check_NAME, run in the game
# folder once the game has quit from its menu.
damage_unreadable_dir() { rm files/datas.sdt && mkdir files/datas.sdt && echo kept >files/datas.sdt/inside; }
check_unreadable_dir() {
  [ -d files/datas.sdt ] && [ "$(cat files/datas.sdt/inside)" = kept ] && [ -z "$(ls -d files/datas.sdt.* 2>/dev/null)" ] &&
    grep -aq "datas.sdt: cannot be read" "$WORK/stderr.txt"
}
# root reads a file of mode 000 all the same: that row is skipped then
damage_unreadable_mode() { chmod 000 files/datas.sdt && stat -c %i files/datas.sdt >"$WORK/inode"; }
check_unreadable_mode() {
  [ "$(stat -c %i:%a:%s files/datas.sdt)" = "$(cat "$WORK/inode"):0:250" ] && [ -z "$(ls -d files/datas.sdt.* 2>/dev/null)" ]
}
damage_second_damaged() { printf %s "$FIRST_BAD" >files/datas.sdt.bad && printf %s "$Z_TABLE" >files/datas.sdt; }
check_second_damaged() {
  [ "$(cat files/datas.sdt.bad)" = "$FIRST_BAD" ] && [ "$(cat files/datas.sdt.bad.1)" = "$Z_TABLE" ] &&
    [ "$(stat -c %s files/datas.sdt)" = 250 ] && [ "$(head -c 5 files/datas.sdt)" = MISTY ]
}
# every name of the history taken by a folder that cannot be replaced
damage_set_aside_fails() {
  printf %s "$Z_TABLE" >files/datas.sdt
  for s in "" .1 .2 .3 .4; do mkdir "files/datas.sdt.bad$s" && touch "files/datas.sdt.bad$s/kept"; done
}
check_set_aside_fails() {
  [ "$(cat files/datas.sdt)" = "$Z_TABLE" ] && [ "$(ls -d files/datas.sdt.bad*/kept | wc -l)" = 5 ] &&
    grep -aq "could not be set aside" "$WORK/stderr.txt"
}
damage_link_to_damaged() { printf %s "$Z_TABLE" >files/real.sdt && rm files/datas.sdt && ln -s real.sdt files/datas.sdt; }
check_link_to_damaged() {
  [ "$(readlink files/datas.sdt)" = real.sdt ] && [ "$(cat files/real.sdt.bad)" = "$Z_TABLE" ] &&
    [ "$(head -c 5 files/real.sdt)" = MISTY ] && [ "$(stat -c %s files/real.sdt)" = 250 ]
}
damage_link_to_nothing() { mkdir files/elsewhere && rm files/datas.sdt && ln -s elsewhere/table.sdt files/datas.sdt; }
check_link_to_nothing() {
  [ "$(readlink files/datas.sdt)" = elsewhere/table.sdt ] && [ "$(stat -c %s files/elsewhere/table.sdt)" = 250 ]
}

# damage: what is done to the folder; phase: "start" (read before the menu),
# "play" (read when a game starts) or "quit" (players' files: the game plays
# on, and quits from its menu); ci: part of the short run.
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
  "unreadable_dir        quit   1   damage_unreadable_dir"
  "unreadable_mode       quit   0   damage_unreadable_mode"
  "second_damaged        quit   1   damage_second_damaged"
  "set_aside_fails       quit   1   damage_set_aside_fails"
  "link_to_damaged       quit   1   damage_link_to_damaged"
  "link_to_nothing       quit   0   damage_link_to_nothing"
)

# (the lock of the players' folder, made by the first save, aside)
sums() { (cd "$GAME/files" && md5sum datas.sdt settings.sgd 2>/dev/null; ls | grep -vx catwing.lock); }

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

# Keys for the opening picture and the messages until the main menu shows,
# then QUIT and a key on the goodbye screen.
menu_up() {
  shot menu
  [ "$(count_colour menu 120x32+260+220 "rgb(199,251,213)" | cut -d. -f1)" -gt 50 ] ||
    [ "$(count_colour menu 120x32+260+220 "rgb(255,208,60)" | cut -d. -f1)" -gt 50 ]
}
quit_when_menu() {
  local t=0
  sleep 2.5
  while kill -0 "$GAME_PID" 2>/dev/null && [ $t -lt 60 ]; do
    if [ -n "$(window_id)" ]; then
      if menu_up; then
        sleep 1
        quit_from_menu 1
        return
      fi
      press space 2>/dev/null
    fi
    sleep 0.5
    t=$((t + 1))
  done
}

run_quit_case() {
  local name="$1" damage="$2"
  rm -rf "$GAME" "$XMESSAGE_LOG"
  cp -r "$GAME_SRC" "$GAME"
  rm -f "$GAME/files/settings.sgd" "$GAME/files/joydata.cfg"
  (
    cd "$GAME" || exit 1
    eval "$damage"
    (cd "$WORK" && exec "$GAME/catwing" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    GAME_PID=$!
    quit_when_menu
    wait_exit "$name: still running after its bound" 100
    [ "$EXIT_STATUS" -eq 0 ] || fail "$name: status $EXIT_STATUS; $(cat "$WORK/stderr.txt")"
    grep -aq "^catwing: " "$WORK/stderr.txt" || fail "$name: nothing on the console"
    "check_$name" || fail "$name: the players' files are not as they should be: $(ls -lR files | grep -v '\.fnt') $(cat "$WORK/stderr.txt")"
    echo "ok $name: $(grep -a "^catwing: " "$WORK/stderr.txt" | head -n 2 | tr '\n' ' ')"
  ) || exit 1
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
  if [ "$name" = unreadable_mode ] && [ "$(id -u)" = 0 ]; then
    echo "skipped $name: run as root, which reads a file of mode 000 all the same"
    continue
  fi
  if [ "$phase" = quit ]; then run_quit_case "$name" "$damage"; else run_case "$name" "$phase" "$damage"; fi
done
echo "ok: every damaged folder ended in order"
