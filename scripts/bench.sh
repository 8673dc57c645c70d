#!/usr/bin/env bash
# Builds Release with the benchmarks and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/setup.sh

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCATWING_TESTS=OFF -DCATWING_BENCH=ON
cmake --build build-bench -j "$jobs"
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  SDL_AUDIODRIVER=dummy "$b"
done
