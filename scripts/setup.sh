#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need.
# Only what is missing is installed; sudo is used when not running as root.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

packages=(
  build-essential cmake pkg-config
  liballegro4-dev libx11-dev
  libsdl2-dev
  libopenmpt-dev
  libfreetype-dev fonts-dejavu-core zlib1g-dev libpng-dev
  libenet-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils sox xdg-user-dirs
  clang libclang-rt-14-dev
  desktop-file-utils appstream
  openbox wmctrl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
