#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests
# need; quiet and quick when everything is there already.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  libpng-dev libfreetype-dev fonts-dejavu-core libvorbis-dev libogg-dev
  libgtest-dev googletest libbenchmark-dev libinih-dev
  clang libclang-rt-14-dev
  libx11-dev xvfb xclip xdotool strace
)
if [ "${1:-}" = "--play" ]; then
  packages=(cmake g++ make pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
    libpng-dev libfreetype-dev fonts-dejavu-core libvorbis-dev libogg-dev libx11-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
