#!/usr/bin/env bash
# Installs what is missing, builds a Release build in build/ and starts the game.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
cd "$root"

scripts/setup.sh

cmake_configure release
cmake_build release catwing
cd build/game
exec ./catwing
