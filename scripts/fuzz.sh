#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a set time
# (seconds, default 60) on a seed corpus made from the built game files
# (scripts/test.sh builds them). Findings are left in build-fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
game="$root/build-test/game"

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j 2 >/dev/null

corpus="build-fuzz/corpus/datafile"
mkdir -p "$corpus" build-fuzz/findings
# first byte odd: the packed file as it lies on the disk; even: a plain stream
for f in "$game"/Datas/*.dat; do
  { printf '\001'; cat "$f"; } >"$corpus/$(basename "$f")"
done
printf '\000ALL.\000\000\000\001BMP \000\000\000\010\000\000\000\010\000\020\000\001\000\001\377\377' >"$corpus/plain_one_pixel"

ASAN_OPTIONS=detect_leaks=0 build-fuzz/fuzz_datafile "$corpus" -max_total_time="$seconds" \
  -max_len=200000 -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 2>&1 | tail -n 25
