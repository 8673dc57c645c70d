#!/usr/bin/env bash
# Builds Release with the benchmarks and runs them.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"

scripts/setup.sh

cmake_configure bench
cmake_build bench
for b in build-bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  SDL_AUDIODRIVER=dummy "$b"
done
