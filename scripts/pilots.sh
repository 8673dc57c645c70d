#!/usr/bin/env bash
# The measure of the difficulties: stage 1 of CATWING_PILOT_SEEDS (30) seeds,
# the same for every difficulty, flown without help by a pilot that only
# fires and by one that fires and moves away from the nearest enemy shot,
# until the boss comes in or the game is over, in the optimised sanitizer
# build (build-soak/), SOAK_SHARDS (4) at a time. Prints every run, then for
# each difficulty and pilot how many runs reached the boss and the ships lost.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"

seeds="${CATWING_PILOT_SEEDS:-30}"
shards="${SOAK_SHARDS:-4}"

cmake_configure soak >/dev/null
CATWING_JOBS="$shards" cmake_build soak test_boss_soak

run="$root/build-soak/tests/scratch/pilots"
mkdir -p "$run"
cd "$run"
status=0
run_shards "$shards" CATWING_PILOT_SEEDS="$seeds" GTEST_FILTER='Seeds/DifficultyPilots.*' \
  "$root/build-soak/tests/test_boss_soak" || status=1

cat shard*.log | grep '^pilot seed' | sort -k3 -n
grep -h -A6 'Failure' shard*.log || true
cat shard*.log | awk '
  /^pilot seed/ {
    key = $4 " " $5; sub(":", "", key); n[key]++
    if ($6 == "boss,") b[key]++
    lost[key] += $7; frames[key] += $(NF - 1)
  }
  END {
    for (k in n) printf "%-18s %2d runs: boss reached in %2d, %3d ships lost, %.0f frames a run\n", k, n[k], b[k], lost[k], frames[k] / n[k]
  }' | sort
exit "$status"
