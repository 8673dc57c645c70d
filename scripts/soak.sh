#!/usr/bin/env bash
# The combat soak over whole stages: stages 1 to 3 with their enemy line-ups,
# each flown for the given number of frames (15000 by default, past the end of
# the map and into the boss fight) by the scripted pilot, under AddressSanitizer
# and UndefinedBehaviorSanitizer. The test suite runs a short form of it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCATWING_SANITIZE=ON -DCATWING_BENCH=OFF
cmake --build build-test -j "$(nproc 2>/dev/null || echo 2)" --target test_soak

scratch="$root/build-test/tests/scratch/test_soak"
mkdir -p "$scratch"
cd "$scratch"
CATWING_SOAK_FRAMES="${1:-15000}" SDL_AUDIODRIVER=disk ASAN_OPTIONS=detect_leaks=0 \
  "$root/build-test/tests/test_soak"
