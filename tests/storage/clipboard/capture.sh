#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Captures what Chromium really puts on the X clipboard for each page in pages/: opens the page
# in Chromium on its own Xvfb display, selects all with Ctrl+A, copies with Ctrl+C and reads the
# clipboard back with xclip. Writes chromium/NAME.targets (the forms offered), NAME.txt (text/plain)
# and NAME.html (text/html). Needs chromium, xvfb, xdotool and xclip.
#   tests/storage/clipboard/capture.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in chromium Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done
out=$here/chromium
mkdir -p "$out"
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
browser=""
cleanup() {
  [ -n "$browser" ] && kill "$browser" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
until xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.1; done

sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)  # Chromium refuses to run as root with its sandbox
for page in "$here"/pages/*.html; do
  name=$(basename "$page" .html)
  # Something else on the clipboard first, so a copy that failed cannot pass for the page's.
  printf 'before %s' "$name" | xclip -selection clipboard -i
  chromium "${sandbox[@]}" --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --ozone-platform=x11 \
    --user-data-dir="$work/profile-$name" --window-size=800,700 --app="file://$page" \
    >"$work/chromium-$name.log" 2>&1 &
  browser=$!
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$page")" \
      2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/chromium-$name.log" >&2; exit 1; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  # Into the page's text, away from the grid's inputs, then everything selected and copied.
  xdotool mousemove --window "$window" 400 20 click 1
  copied=""
  for _ in $(seq 100); do
    xdotool key --window "$window" ctrl+a ctrl+c
    sleep 0.2
    copied=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$copied" ] && [ "$copied" != "before $name" ] && break
  done
  xclip -selection clipboard -t TARGETS -o >"$out/$name.targets"
  xclip -selection clipboard -t text/plain -o >"$out/$name.txt"
  xclip -selection clipboard -t text/html -o >"$out/$name.html"
  kill "$browser" && wait "$browser" 2>/dev/null || true
  browser=""
  echo "$name: $(wc -c <"$out/$name.txt") bytes of text, $(wc -c <"$out/$name.html") of markup"
done
