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

# the fuzz targets, a short run each
scripts/fuzz.sh "${CATWING_FUZZ_SECONDS:-20}"
