#!/usr/bin/env bash
# Damaged copies of the game folder and hostile surroundings (closed or
# broken standard streams, special files, a file-size limit, no audio device,
# nowhere to keep the players' files): every case ends within its bound,
# never by a signal, with its memory bounded. A damaged file the game needs
# gives its message and status 1, the players' files left as they were;
# the others play on until a SIGTERM quits in order with status 0, the
# players' files left as they were or whole. Damaged players' files (an
# unreadable table, a second damaged one, links) let the game play on with
# the default table, and end as their own check says.
# Usage: damaged.sh GAME_DIR [all | NAMES]   (a pattern of case names; without
# either, a subset of every kind)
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

# What a damage may call, in the case's own shell in the game folder:
# The game's standard streams (redirections), which the console check then skips.
streams() { STREAMS="$1"; }
# A FIFO that nobody writes, or a device, in place of a file.
fifo() { rm -f "$1" && mkfifo "$1"; }
device() { ln -sf /dev/zero "$1"; }
# The game laid out as installed: the binary in bin/, the data in share/catwing/.
installed() {
  mkdir -p "$WORK/inst/bin" "$WORK/inst/share"
  mv "$GAME" "$WORK/inst/share/catwing"
  mv "$WORK/inst/share/catwing/catwing" "$WORK/inst/bin/"
  ln -s "$WORK/inst/share/catwing" "$GAME"
  BINARY="$WORK/inst/bin/catwing"
}
# The game run by an account that owns nothing here (and whose home folder
# does not exist), where only root may start it so.
as_nobody() {
  [ "$(id -u)" -eq 0 ] || { SKIP="needs root"; return; }
  chmod 755 "$WORK"
  RUNNER="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  export SDL_DISKAUDIOFILE=/dev/null
}
# Limits of the game's own shell (ulimit), which the test's tools escape;
# its console goes through a pipe then, to a reader without the limits.
limits() {
  LIMITS="$1;"
  STREAMS='>/dev/null 2>&3'
  exec 3> >(exec cat >"$WORK/stderr.txt")
}
# A check of its own, run once the game ended.
after() { AFTER="$1"; }

Z_TABLE="$(head -c 250 /dev/zero | tr '\0' Z)"
FIRST_BAD="the first damaged table"

# The players' files: each damage_NAME comes with its check_NAME.
damage_unreadable_dir() {
  rm files/datas.sdt && mkdir files/datas.sdt && echo kept >files/datas.sdt/inside
  after check_unreadable_dir
}
check_unreadable_dir() {
  [ -d files/datas.sdt ] && [ "$(cat files/datas.sdt/inside)" = kept ] && [ -z "$(ls -d files/datas.sdt.* 2>/dev/null)" ]
}
# root reads a file of mode 000 all the same: that row is skipped then
damage_unreadable_mode() {
  [ "$(id -u)" -ne 0 ] || { SKIP="run as root, which reads a file of mode 000 all the same"; return; }
  chmod 000 files/datas.sdt && stat -c %i files/datas.sdt >"$WORK/inode"
  after check_unreadable_mode
}
check_unreadable_mode() {
  [ "$(stat -c %i:%a:%s files/datas.sdt)" = "$(cat "$WORK/inode"):0:250" ] && [ -z "$(ls -d files/datas.sdt.* 2>/dev/null)" ]
}
damage_second_damaged() {
  printf %s "$FIRST_BAD" >files/datas.sdt.bad && printf %s "$Z_TABLE" >files/datas.sdt
  after check_second_damaged
}
check_second_damaged() {
  [ "$(cat files/datas.sdt.bad)" = "$FIRST_BAD" ] && [ "$(cat files/datas.sdt.bad.1)" = "$Z_TABLE" ] &&
    [ "$(stat -c %s files/datas.sdt)" = 250 ] && [ "$(head -c 5 files/datas.sdt)" = MISTY ]
}
# every name of the history taken by a folder that cannot be replaced
damage_set_aside_fails() {
  printf %s "$Z_TABLE" >files/datas.sdt
  for s in "" .1 .2 .3 .4; do mkdir "files/datas.sdt.bad$s" && touch "files/datas.sdt.bad$s/kept"; done
  after check_set_aside_fails
}
check_set_aside_fails() {
  [ "$(cat files/datas.sdt)" = "$Z_TABLE" ] && [ "$(ls -d files/datas.sdt.bad*/kept | wc -l)" = 5 ]
}
damage_link_to_damaged() {
  printf %s "$Z_TABLE" >files/real.sdt && rm files/datas.sdt && ln -s real.sdt files/datas.sdt
  after check_link_to_damaged
}
check_link_to_damaged() {
  [ "$(readlink files/datas.sdt)" = real.sdt ] && [ "$(cat files/real.sdt.bad)" = "$Z_TABLE" ] &&
    [ "$(head -c 5 files/real.sdt)" = MISTY ] && [ "$(stat -c %s files/real.sdt)" = 250 ]
}
damage_link_to_nothing() {
  mkdir files/elsewhere && rm files/datas.sdt && ln -s elsewhere/table.sdt files/datas.sdt
  after check_link_to_nothing
}
check_link_to_nothing() {
  [ "$(readlink files/datas.sdt)" = elsewhere/table.sdt ] && [ "$(stat -c %s files/elsewhere/table.sdt)" = 250 ]
}

# damage: what is done to the folder and the surroundings; phase: "start"
# (read before the menu) or "play" (read when a game starts); ci: part of the
# short run; end: 1 (the message and status 1) or 0 (plays on); console: what
# a console line must hold (a grep pattern, "-" for nothing asked).
#   name                    phase  ci  end  console              damage
CASES=(
  "ouverture_missing        start  1   1    ^catwing:            rm Datas/ouverture.dat"
  "ouverture_empty          start  0   1    ^catwing:            : >Datas/ouverture.dat"
  "ouverture_cut_half       start  1   1    ^catwing:            cut_file Datas/ouverture.dat 5"
  "ouverture_cut_last       start  0   1    ^catwing:            cut_file Datas/ouverture.dat -1"
  "ouverture_other          start  0   1    ^catwing:            cp Datas/menu.dat Datas/ouverture.dat"
  "ouverture_fifo           start  1   1    regular              fifo Datas/ouverture.dat"
  "ouverture_huge           start  0   1    larger               truncate -s 2G Datas/ouverture.dat"
  "menu_missing             start  0   1    ^catwing:            rm Datas/menu.dat"
  "menu_cut_tenth           start  0   1    ^catwing:            cut_file Datas/menu.dat 1"
  "menu_other               start  1   1    ^catwing:            cp Datas/genimg.dat Datas/menu.dat"
  "menu_device              start  0   1    regular              device Datas/menu.dat"
  "font_missing             start  0   1    ^catwing:            rm files/police01.fnt"
  "font_cut                 start  1   1    ^catwing:            cut_file files/police01.fnt 5"
  "font_lite_cut            start  0   1    ^catwing:            cut_file files/police01l.fnt 9"
  "font_fifo                start  0   1    regular              fifo files/police01.fnt"
  "font_lite_device         start  0   1    regular              device files/police01l.fnt"
  "table_fifo               start  1   0    regular              fifo files/datas.sdt"
  "table_device             start  0   0    regular              device files/datas.sdt"
  "settings_fifo            start  0   0    -                    fifo files/settings.sgd"
  "settings_device          start  0   0    -                    device files/settings.sgd"
  "joydata_device           start  0   0    -                    device files/joydata.cfg"
  "joydata_huge             start  0   0    -                    truncate -s 1G files/joydata.cfg"
  "options_fifo             start  0   0    -                    fifo files/options.cfg"
  "options_binary           start  1   0    -                    head -c 20000 Datas/sprites.dat >files/options.cfg"
  "options_huge             start  0   0    -                    truncate -s 1G files/options.cfg"
  "pads_fifo                start  0   0    -                    fifo files/pads.cfg"
  "pads_binary              start  0   0    -                    head -c 20000 Datas/menu.dat >files/pads.cfg"
  "streams_closed           start  1   0    -                    streams '<&- >&- 2>&-'"
  "stderr_closed_font_cut   start  0   1    -                    streams '2>&-'; cut_file files/police01.fnt 5"
  "stderr_broken            play   0   0    -                    streams '2> >(exec true) >\"\$WORK/stdout.txt\"'"
  "stderr_broken_menu_cut   start  1   1    -                    streams '2> >(exec true)'; cut_file Datas/menu.dat 1"
  "stdout_broken            start  0   0    -                    streams '> >(exec true) 2>\"\$WORK/stderr.txt\"'"
  "file_size_limit          start  1   1    File.too.large       limits 'ulimit -f 0'"
  "no_audio_device          play   1   0    no.audio.device      export SDL_AUDIODRIVER=bogus"
  "no_audio_alsa            start  0   0    no.audio.device      export SDL_AUDIODRIVER=alsa AUDIODEV=hw:9"
  "players_dev_null         start  1   0    Nothing.will.be      installed; export XDG_DATA_HOME=/dev/null"
  "players_loop             start  0   0    Nothing.will.be      installed; ln -s loop \"\$WORK/loop\"; export XDG_DATA_HOME=\"\$WORK/loop\""
  "players_too_long         start  0   0    Nothing.will.be      installed; export XDG_DATA_HOME=\"/\$(printf '%5000s' | tr ' ' x)\""
  "players_unwritable       start  0   0    Nothing.will.be      as_nobody; installed; mkdir -m 555 \"\$WORK/ro\"; export XDG_DATA_HOME=\"\$WORK/ro\""
  "home_unset               start  1   0    Nothing.will.be      as_nobody; installed; unset HOME XDG_DATA_HOME"
  "files_unwritable         start  0   0    -                    as_nobody; mkdir -m 777 \"\$WORK/xdg\"; export XDG_DATA_HOME=\"\$WORK/xdg\"; chown -R nobody .; chmod a-w files; after '[ -s \"\$WORK/xdg/catwing/datas.sdt\" ]'"
  "genimg_missing           play   0   1    ^catwing:            rm Datas/genimg.dat"
  "genimg_empty             play   0   1    ^catwing:            : >Datas/genimg.dat"
  "genimg_cut_half          play   0   1    ^catwing:            cut_file Datas/genimg.dat 5"
  "genimg_other             play   1   1    ^catwing:            cp Datas/boss1.dat Datas/genimg.dat"
  "sprites_missing          play   0   1    ^catwing:            rm Datas/sprites.dat"
  "sprites_cut_tenth        play   0   1    ^catwing:            cut_file Datas/sprites.dat 1"
  "sprites_cut_half         play   1   1    ^catwing:            cut_file Datas/sprites.dat 5"
  "sprites_cut_last         play   0   1    ^catwing:            cut_file Datas/sprites.dat -1"
  "sprites_other            play   0   1    ^catwing:            cp Datas/genimg.dat Datas/sprites.dat"
  "sprites_fifo             play   0   1    regular              fifo Datas/sprites.dat"
  "level01_empty            play   0   1    ^catwing:            : >Datas/level01.dat"
  "level01_cut_half         play   0   1    ^catwing:            cut_file Datas/level01.dat 5"
  "level01_other            play   1   1    ^catwing:            cp Datas/sprites.dat Datas/level01.dat"
  "boss1_missing            play   0   1    ^catwing:            rm Datas/boss1.dat"
  "boss1_cut_half           play   0   1    ^catwing:            cut_file Datas/boss1.dat 5"
  "boss1_other              play   1   1    ^catwing:            cp Datas/level01.dat Datas/boss1.dat"
  "block_fifo               play   1   1    regular              fifo stages/bloc00.stg"
  "block_device             play   0   1    regular              device stages/bloc00.stg"
  "sound_fifo               play   0   0    regular              fifo sons/bonus.wav"
  "sound_tune               play   1   0    RIFF/WAVE            cp sons/music1.it sons/tirpwr.wav"
  "tune_fifo                play   0   0    regular              fifo sons/music1.it"
  "tune_device              play   0   0    regular              device sons/music1.it"
  "tune_huge                play   1   0    larger               truncate -s 1G sons/music1.it"
  "unreadable_dir           start  1   0    datas.sdt:.cannot.be damage_unreadable_dir"
  "unreadable_mode          start  0   0    datas.sdt:.cannot.be damage_unreadable_mode"
  "second_damaged           start  1   0    ^catwing:            damage_second_damaged"
  "set_aside_fails          start  1   0    set.aside            damage_set_aside_fails"
  "link_to_damaged          start  0   0    ^catwing:            damage_link_to_damaged"
  "link_to_nothing          start  0   0    -                    damage_link_to_nothing"
)

# The players' files, FIFOs and devices named but never read.
sums() {
  (cd "$GAME/files" && for f in datas.sdt settings.sgd joydata.cfg; do
    if [ -f "$f" ] && [ ! -L "$f" ]; then md5sum "$f"; elif [ -e "$f" ] || [ -L "$f" ]; then ls -l "$f" | cut -c1; fi
  done; ls | grep -vx catwing.lock)
}
# After a game that played on: each players' file left as it was or whole, no temporary file.
files_whole() {
  local before="$1" f size
  [ "$before" = "$(sums)" ] && return 0
  ls "$GAME/files" | grep -Eq '\.(sdt|sgd|cfg)\.[[:alnum:]]{6}$' && return 1
  for f in datas.sdt:250 settings.sgd:92; do
    [ -f "$GAME/files/${f%:*}" ] || continue
    size=$(stat -L -c %s "$GAME/files/${f%:*}")
    [ -L "$GAME/files/${f%:*}" ] || [ "$size" -eq "${f#*:}" ] || return 1
  done
}

MEMORY_BOUND_KB=1500000

# Keys for the opening picture and for every message, and PLAY once the menu
# is up; a game that plays on is left alone after PLAY, up to the bound.
drive() {
  local phase="$1" bound="$2" t=0 hwm
  PEAK_KB=0
  sleep 2.5
  while kill -0 "$GAME_PID" 2>/dev/null && [ $t -lt "$bound" ]; do
    if [ -n "$(window_id)" ]; then
      # the menu is left alone; past the stage's preparation screen, Space fires
      if [ "$phase" = play ] && [ $t -eq 3 ]; then
        click_at "$PLAY_AT"
      elif [ $t -lt 3 ] || [ "$END" = 1 ] || [ "$phase" = play ]; then
        press space 2>/dev/null
      fi
    fi
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null || echo 0)
    [ "${hwm:-0}" -gt "$PEAK_KB" ] && PEAK_KB=$hwm
    sleep 0.5
    t=$((t + 1))
  done
}

run_case() {
  local name="$1" phase="$2" console="$4" damage="$5" before
  END="$3"
  chmod -R u+w "$GAME" 2>/dev/null
  rm -rf "$GAME" "$WORK/inst" "$WORK/ro" "$WORK/xdg" "$WORK/loop" "$XMESSAGE_LOG"
  cp -r "$GAME_SRC" "$GAME"
  rm -f "$GAME/files/settings.sgd" "$GAME/files/joydata.cfg"
  (
    cd "$GAME" || exit 1
    STREAMS='>"$WORK/stdout.txt" 2>"$WORK/stderr.txt"' BINARY="$GAME/catwing" RUNNER="" LIMITS="" AFTER="" SKIP=""
    : >"$WORK/stdout.txt"
    : >"$WORK/stderr.txt"
    eval "$damage"
    [ -z "$SKIP" ] || { echo "skip $name: $SKIP"; exit 3; }
    before="$(sums)"
    (cd "$WORK" && eval "$LIMITS exec $RUNNER \"\$BINARY\" $STREAMS") &
    GAME_PID=$!
    if [ "$END" = 1 ]; then drive "$phase" 40; else drive "$phase" $([ "$phase" = play ] && echo 24 || echo 12); fi
    if [ "$END" = 0 ]; then
      kill -0 "$GAME_PID" 2>/dev/null || { wait "$GAME_PID"; fail "$name: ended (status $?) instead of playing on; $(cat "$WORK/stderr.txt")"; }
      kill -TERM "$GAME_PID"
    fi
    wait_exit "$name: still running after its bound" 50
    [ "$EXIT_STATUS" -eq "$END" ] || fail "$name: status $EXIT_STATUS; $(cat "$WORK/stderr.txt")"
    if [ "$console" != - ]; then
      # a console through a pipe reaches its file a moment later
      for _ in $(seq 20); do grep -q -- "$console" "$WORK/stderr.txt" && break; sleep 0.1; done
      grep -q -- "$console" "$WORK/stderr.txt" || fail "$name: no '$console' on the console: $(cat "$WORK/stderr.txt")"
    fi
    [ "$PEAK_KB" -lt "$MEMORY_BOUND_KB" ] || fail "$name: $PEAK_KB kB of memory"
    if [ "$END" = 1 ]; then
      [ "$before" = "$(sums)" ] || fail "$name: the players' files changed"
    else
      files_whole "$before" || fail "$name: a players' file is neither as it was nor whole: $(ls -l "$GAME/files")"
    fi
    [ -z "$AFTER" ] || eval "$AFTER" || fail "$name: $AFTER"
    echo "ok $name ($((PEAK_KB / 1024)) MB): $(grep -E "^(catwing|sound): " "$WORK/stderr.txt" | head -n 2 | tr "\n" " " | cut -c1-240)"
  )
  case $? in
    0) ROWS_RUN=$((ROWS_RUN + 1)) ;;
    3) ROWS_SKIPPED=$((ROWS_SKIPPED + 1)) ;;
    *) exit 1 ;;
  esac
}

ROWS_RUN=0 ROWS_SKIPPED=0
for c in "${CASES[@]}"; do
  read -r name phase ci end console damage <<<"$c"
  [ "$WHICH" = all ] || [ "$ci" = 1 ] || [[ "$name" =~ ^($WHICH)$ ]] || continue
  run_case "$name" "$phase" "$end" "$console" "$damage"
done
echo "ok: $ROWS_RUN cases of ${#CASES[@]} ran, $ROWS_SKIPPED skipped, every one ended as it should"
