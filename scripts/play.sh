#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/setup.sh

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCATWING_TESTS=OFF -DCATWING_BENCH=OFF
cmake --build build -j "$jobs" --target catwing
cd build/game
exec ./catwing
