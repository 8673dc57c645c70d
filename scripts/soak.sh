#!/usr/bin/env bash
# The soaks, under AddressSanitizer and UndefinedBehaviorSanitizer:
# - combat: stages 1 to 3 with their enemy line-ups, each flown for the given
#   number of frames (15000 by default, past the end of the map and into the
#   boss fight) by the scripted pilot (build-test/);
# - bosses: CATWING_SOAK_GAMES (100) seeded whole games through the stage
#   sequence, flown by the scripted pilot with its energy held up, then
#   CATWING_SOAK_UNAIDED_GAMES (20) games of the same pilot alone, in an
#   optimised build (build-soak/), SOAK_SHARDS (4) at a time; every game and a
#   summary are printed.
# The test suite runs a short form of both. Fails when any of them fails.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"

cmake_configure test
cmake_build test test_soak

scratch="$root/build-test/tests/scratch/test_soak"
mkdir -p "$scratch"
(cd "$scratch" && CATWING_SOAK_FRAMES="${1:-15000}" SDL_AUDIODRIVER=disk ASAN_OPTIONS=detect_leaks=0 \
  "$root/build-test/tests/test_soak")


games="${CATWING_SOAK_GAMES:-100}"
unaided="${CATWING_SOAK_UNAIDED_GAMES:-20}"
shards="${SOAK_SHARDS:-4}"

cmake_configure soak >/dev/null
CATWING_JOBS="$shards" cmake_build soak test_boss_soak

run="$root/build-soak/tests/scratch/soak"
mkdir -p "$run"
cd "$run"
start=$(date +%s)
status=0
run_shards "$shards" CATWING_SOAK_GAMES="$games" CATWING_SOAK_UNAIDED_GAMES="$unaided" \
  "$root/build-soak/tests/test_boss_soak" || status=1
end=$(date +%s)

cat shard*.log | grep '^soak seed' | sort -k3 -n || true
cat shard*.log | grep '^unaided seed' | sort -k3 -n || true
grep -h -A6 'Failure' shard*.log || true
cat shard*.log | awk -v secs=$((end - start)) '
  /^soak seed/ { n++; t += $(NF - 1); if ($(NF - 1) > max) max = $(NF - 1) }
  /^unaided seed/ { u++; if ($0 ~ /: won,/) w++; split($0, a, ": "); split(a[2], b, ", "); k += b[2] + 0 }
  END {
    printf "soak: %d games, %.0f s of play in all, the longest %.1f s, %d s wall\n", n, t, max, secs
    if (u) printf "unaided: %d of %d games won, %d bosses killed\n", w, u, k
  }'
[ "$status" -eq 0 ] && echo "soak passed" || echo "soak FAILED"
exit "$status"
