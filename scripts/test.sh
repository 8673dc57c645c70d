#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-test/ and runs every test. An X server is started for the tests that
# need a display; sound goes to SDL's disk driver.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"

scripts/setup.sh

cmake_configure test
cmake_build test

trap stop_xvfb EXIT
[ -n "${DISPLAY:-}" ] || start_xvfb 640x480x16 $(seq 90 120)
export SDL_AUDIODRIVER=disk

(cd build-test && ctest --output-on-failure -j "$(job_count)")

# A replay is the same game in every build: the demos the Release build's
# asset builder records are byte for byte those of the sanitizer build, and
# the sanitizer build plays them back to their recorded digests and scores.
cmake_configure release >/dev/null
cmake_build release assets >/dev/null
for f in build-test/game/replays/demo*.cwr; do
  cmp "$f" "build/game/replays/$(basename "$f")" || { echo "the Release build records another demo: $f" >&2; exit 1; }
done
(cd build-test/tests/scratch/test_replay && CATWING_DEMOS="$root/build/game/replays" ASAN_OPTIONS=detect_leaks=0 \
  "$root/build-test/tests/test_replay" --gtest_filter='Replays.TheShippedDemosPlayBackAsRecorded')

# the fuzz targets, a short run each
scripts/fuzz.sh "${CATWING_FUZZ_SECONDS:-20}"
