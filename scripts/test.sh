#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-test/ and runs every test. An X server is started for the tests that
# need a display; sound goes to SDL's disk driver.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/setup.sh

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCATWING_SANITIZE=ON -DCATWING_BENCH=OFF
cmake --build build-test -j "$jobs"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 640x480x16 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
fi
export SDL_AUDIODRIVER=disk

(cd build-test && ctest --output-on-failure -j "$jobs")

# the fuzz targets, a short run each
scripts/fuzz.sh "${CATWING_FUZZ_SECONDS:-20}"
