#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Installs the Debian packages the project needs, only those that are missing: with "play", only
# what building and playing the game need; otherwise also the tests', benchmarks' and tools'.
set -euo pipefail
play=(cmake g++ make qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libxcb1-dev libgl-dev
      libxml2-dev pkgconf
      fonts-dejavu-core)
develop=(libgtest-dev libgmock-dev libbenchmark-dev ninja-build xclip xvfb xauth xdotool x11-utils imagemagick
         desktop-file-utils appstream dpkg-dev file groff-base clang libclang-rt-dev
         dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0 python3-pyatspi
         orca openbox speech-dispatcher speech-dispatcher-espeak-ng libao4 weston qt6-wayland qqwing
         debhelper lintian chromium xclip python3-xlib time)
packages=("${play[@]}")
[ "${1:-}" = play ] || packages+=("${develop[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
    # Without sudo nothing here can install: say what is missing and how to get it, then stop.
    if ! command -v sudo >/dev/null; then
      echo "Missing Debian packages: ${missing[*]}" >&2
      echo "Install them as root with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
