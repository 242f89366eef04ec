#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Takes the README's pictures from the real game window: each skin, a game a few moves in. Needs
# Xvfb, xdotool and ImageMagick (tools/deps.sh installs them).
# Usage: docs/screens.sh [PATH-TO-GAME]   (default: build/app/kwadratorium)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/app/kwadratorium}
work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
Xvfb -displayfd 3 -noreset -screen 0 1024x784x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

id="" zoom=2
tap() {  # client pixels of the 240 × 268 area
  xdotool mousemove --window "$id" $((zoom * $1 + 1)) $((zoom * $2 + 1)) click 1
  sleep 0.2
}
menu() {  # menu-bar button at x, then the n-th item
  tap "$1" 281
  sleep 0.3
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}
shot() { import -window "$id" "$1"; }
# The Cells of the board with nothing in them, from a fresh picture of the window.
empty_cells() {
  shot "$work/now.png"
  for c in 1 2 6 7 3 5 0 8; do
    for r in 1 7 2 6 3 5 0 8; do
      local l=$((zoom * (12 + 74 * (c / 3) + 24 * (c % 3)))) t=$((zoom * (4 + 74 * (r / 3) + 24 * (r % 3))))
      sd=$(convert "$work/now.png" -crop "$((zoom * 18))x$((zoom * 18))+$l+$t" -format '%[fx:standard_deviation]' info:)
      awk -v v="$sd" 'BEGIN { exit !(v == 0) }' && echo "$((10 + 74 * (c / 3) + 24 * (c % 3) + 12)) $((2 + 74 * (r / 3) + 24 * (r % 3) + 12))" 
    done
  done
}

# The digits that clash with nothing in the selected Cell's row, column and box, by trying each on
# the pad (the clashes show in red) and taking it out again.
free_digits() {  # free_digits X Y
  local k found=()
  for k in 0 1 2 3 4 5 6 7 8; do
    tap $((25 * k + 20)) 256
    shot "$work/now.png"
    red=$(convert "$work/now.png" -crop "$((zoom * 20))x$((zoom * 20))+$((zoom * ($1 - 10)))+$((zoom * ($2 - 10)))" +repage \
      -fuzz 20% -fill black +opaque "#FF0000" -fill white -opaque "#FF0000" -format '%[fx:mean]' info:)
    awk -v v="$red" 'BEGIN { exit !(v < 0.005) }' && found+=("$k")
    tap $((25 * k + 20)) 256
  done
  echo "${found[@]}"
}

skin_x=(51 119 187 51 119 187) skin_y=(104 104 104 216 216 216)
names=(orchid plain nite djungle fog exotic)
for skin in 0 1 2 3 4 5; do
  "$game" >"$work/game.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  sleep 0.5
  menu 70 7  # Extras → Skins
  tap "${skin_x[$skin]}" "${skin_y[$skin]}"
  tap 118 248  # OK
  mapfile -t empty < <(empty_cells)
  # A pencil cell with two or three candidates, an entered digit, and the selection on another.
  pencil=""
  for cell in "${empty[@]:0:8}"; do
    read -r x y <<<"$cell"
    tap "$x" "$y"
    read -r -a free <<<"$(free_digits "$x" "$y")"
    if [ -z "$pencil" ] && ((${#free[@]} >= 2)); then
      for k in "${free[@]:0:3}"; do tap $((25 * k + 20)) 256; done
      pencil=$cell
    elif [ -n "$pencil" ] && ((${#free[@]} >= 1)); then
      tap $((25 * free[0] + 20)) 256
      break
    fi
  done
  read -r x y <<<"${empty[-1]}"
  tap "$x" "$y"
  sleep 0.3
  shot "docs/screen-${names[$skin]}.png"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
