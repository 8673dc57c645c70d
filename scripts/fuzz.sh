#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a set time
# (seconds per target, default 60) on a seed corpus made from the built game
# files (scripts/test.sh builds them in build-test/game). Findings are left in
# build-fuzz/findings/; a finding fails the script.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"
seconds="${1:-60}"
game="$root/build-test/game"

cmake_configure fuzz >/dev/null
cmake_build fuzz >/dev/null

# seed corpora: target, then the files
seed() {
  local dir="build-fuzz/corpus/$1"; shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/"; done
  true
}
seed blocks "$game"/stages/*.stg
seed font "$game"/files/*.fnt
seed hiscores "$game"/files/datas.sdt
mkdir -p build-fuzz/corpus/settings
printf '\000\000\000\000\175\000\000\000' >build-fuzz/corpus/settings/volume
# first byte odd: the packed file as it lies on the disk; even: a plain stream
mkdir -p build-fuzz/corpus/datafile
for f in "$game"/Datas/*.dat; do
  { printf '\001'; cat "$f"; } >"build-fuzz/corpus/datafile/$(basename "$f")"
done
printf '\000ALL.\000\000\000\001BMP \000\000\000\010\000\000\000\010\000\020\000\001\000\001\377\377' \
  >build-fuzz/corpus/datafile/plain_one_pixel

# the choices file as the game writes it, with a line it does not know
mkdir -p build-fuzz/corpus/options
printf 'difficulty = hard\nauto_fire = on\nplayer2_joins = on_key\npause_on_focus_loss = off\n# a line of a later game\n' >build-fuzz/corpus/options/choices

# the demo replays the asset builder records
mkdir -p build-fuzz/corpus/replay
for f in "$game"/replays/*.cwr; do
  [ -f "$f" ] && { printf '\000'; cat "$f"; } >"build-fuzz/corpus/replay/$(basename "$f")" || true
done

# one packet of each kind that has fields
mkdir -p build-fuzz/corpus/net_packet
printf '\001\001\000\001\000' >build-fuzz/corpus/net_packet/hello
printf '\003\002' >build-fuzz/corpus/net_packet/refusal
printf '\005\004\000\000\000\041' >build-fuzz/corpus/net_packet/commands
printf '\006\044\000\000\000\001\002\003\004' >build-fuzz/corpus/net_packet/digest
printf '\007\001\000\000\000\034' >build-fuzz/corpus/net_packet/answer
for f in "$game"/replays/*.cwr; do
  [ -f "$f" ] && { printf '\004'; head -c 1024 "$f"; } >"build-fuzz/corpus/net_packet/start-$(basename "$f")" || true
done

mkdir -p build-fuzz/findings
status=0
for target in datafile blocks font settings options hiscores replay net_packet; do
  echo "fuzz_$target, $seconds s:"
  # the readers' own messages go to the log; the summary and any finding show
  if ! ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz_$target" "build-fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len=200000 -artifact_prefix="build-fuzz/findings/$target-" \
      -print_final_stats=1 >"build-fuzz/$target.log" 2>&1; then
    status=1
    grep -A30 -m1 "ERROR\|deadly\|SUMMARY" "build-fuzz/$target.log" || tail -n 30 "build-fuzz/$target.log"
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb|new_units_added)" "build-fuzz/$target.log" | tr '\n' ' '
  echo
done
exit $status
