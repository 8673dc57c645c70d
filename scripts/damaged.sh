#!/usr/bin/env bash
# Runs the whole matrix of damaged game folders (the tests run a subset) on
# the game built by scripts/test.sh.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
export SDL_AUDIODRIVER=disk ASAN_OPTIONS=detect_leaks=0
exec bash "$root/tests/e2e/damaged.sh" "$root/build-test/game" all
