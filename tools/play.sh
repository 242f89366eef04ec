#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Builds the game alone (no tests, no benchmarks) in build-play/ and starts it. Installs with
# apt-get only the missing packages that building and playing need (sudo only when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Kwadratorium needs a graphical desktop session (DISPLAY or WAYLAND_DISPLAY is unset)." >&2
  exit 1
fi
tools/deps.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DKW_WITH_BENCH=OFF >/dev/null
cmake --build build-play -j"$(nproc)" --target kwadratorium
exec build-play/app/kwadratorium
