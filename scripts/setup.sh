#!/usr/bin/env bash
# Installs the Debian packages that the build, the game and the tests need.
# Only what is missing is installed; sudo is used when not running as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liballegro4-dev
  libsdl2-dev libsdl2-mixer-dev
  libopenmpt-dev
  libfreetype-dev fonts-dejavu-core zlib1g-dev
  libgtest-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils sox
  clang libclang-rt-14-dev
  desktop-file-utils appstream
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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
