#!/usr/bin/env bash
# The installed game: cmake --install into a temporary DESTDIR, the launcher
# and the AppStream file accepted by their validators, the icons and the
# manual; then the installed binary, started from another folder with a
# fresh HOME and its data folder read-only, shows its icon, reaches the main
# menu, quits, and
# leaves the high-score table in the player's data folder.
source "$(dirname "$0")/lib.sh" "$1"

BUILD="$(cd "$GAME_SRC/.." && pwd)"
ROOT="$WORK/root"
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >"$WORK/install.txt" 2>&1 ||
  fail "cmake --install: $(tail -n 5 "$WORK/install.txt")"
PREFIX="$ROOT/usr"

[ -x "$PREFIX/bin/catwing" ] || fail "no bin/catwing"
for sub in Datas stages sons files; do
  [ -d "$PREFIX/share/catwing/$sub" ] || fail "no share/catwing/$sub"
done
[ -s "$PREFIX/share/catwing/files/datas.sdt" ] || fail "no default table in share/catwing/files"
for f in settings.sgd joydata.cfg; do
  [ ! -e "$PREFIX/share/catwing/files/$f" ] || fail "the build folder's $f was installed"
done
desktop-file-validate "$PREFIX/share/applications/catwing.desktop" || fail "desktop-file-validate refuses the launcher"
metainfo=$(ls "$PREFIX"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.txt" 2>&1 ||
  fail "appstreamcli refuses $metainfo: $(cat "$WORK/appstream.txt")"
grep -q "<screenshot" "$metainfo" && grep -q "<description>" "$metainfo" || fail "the metainfo lacks a screenshot or a description"
for size in 48 128 256; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/catwing.png"
  [ "$(identify -format "%wx%h" "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}-pixel icon"
done
page="$PREFIX/share/man/man6/catwing.6"
grep -q '^\.TH CATWING 6' "$page" && grep -q 'scale' "$page" || fail "no manual page in share/man/man6"
grep -q 'MIT License' "$PREFIX/share/doc/catwing/LICENSE" && grep -q 'Bitstream' "$PREFIX/share/doc/catwing/LICENSE.fonts" ||
  fail "no licence files in share/doc/catwing"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the AppStream file names no MIT licence"

# A player's first start: another working folder, a fresh HOME, the data read-only.
chmod -R a-w "$PREFIX/share/catwing"
before=$(find "$PREFIX/share/catwing" -type f | sort | xargs md5sum)
export HOME="$WORK/home"
unset XDG_DATA_HOME
mkdir -p "$HOME" "$WORK/elsewhere"
(cd "$WORK/elsewhere" && exec "$PREFIX/bin/catwing" --window >"$WORK/stdout.txt" 2>&1) &
GAME_PID=$!
wait_window
# the icon is set once the window exists, a moment after its name
for _ in $(seq 50); do
  xprop -id "$(window_id)" _NET_WM_ICON 2>/dev/null | grep -q "Icon (48 x 48)" && break
  sleep 0.1
done
xprop -id "$(window_id)" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the installed game's window has no icon"
sleep 3
press space
sleep 2
shot menu
# PLAY in the normal font, or lit where the pointer happens to be
labels=$(($(count_colour menu 120x32+260+220 "rgb(199,251,213)") + $(count_colour menu 120x32+260+220 "rgb(255,208,60)")))
[ "$labels" -gt 50 ] || fail "the installed game does not reach the main menu ($labels pixels of PLAY)"
click_at "$QUIT_AT"
sleep 1.5
press space
wait_exit "the installed game did not end after QUIT" 100
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS: $(cat "$WORK/stdout.txt")"

table="$HOME/.local/share/catwing/datas.sdt"
[ "$(stat -c %s "$table" 2>/dev/null)" = "250" ] || fail "no 250-byte table in $HOME/.local/share/catwing"
cmp -s "$table" "$PREFIX/share/catwing/files/datas.sdt" || fail "the table was not seeded with the default one"
after=$(find "$PREFIX/share/catwing" -type f | sort | xargs md5sum)
[ "$before" = "$after" ] || fail "the installed data folder changed"
chmod -R u+w "$PREFIX/share/catwing"
echo "ok: installed under DESTDIR, launcher and metainfo valid, icons 48/128/256, manual, the window's icon;" \
  "main menu from another folder, quit with status 0, table in \$HOME/.local/share/catwing"
