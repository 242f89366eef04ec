#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The game's window under a window manager (openbox) on its own Xvfb display, at several desktop
# scales: its first size, then maximised by a double click on its title bar, then full screen
# with F11 and back with Escape; each time a screenshot shows the emulated screen filling the
# window's height. KW_SHOTS=FOLDER keeps the screenshots. Exit code 77 means skipped.
set -uo pipefail
game=${1:?usage: window_fill.sh PATH-TO-GAME}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb xdotool xwininfo xprop openbox "$python"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

screen_w=1024 screen_h=768
. "$here/xvfb_session.sh" ${screen_w}x${screen_h}
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

game_pid=""
failures=0
cleanup() {
  [ -n "$game_pid" ] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
  [ "$failures" != 0 ] && { ask keep /tmp/kw-window-fill-last.png; cat "$work/game.log"; }
  [ -n "${SHOTS_PID:-}" ] && kill "$SHOTS_PID" 2>/dev/null
  kill $wm $xvfb 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
check() {  # check NAME CONDITION-RESULT
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
within 10 wm_running || { echo "SKIP: openbox did not start"; exit 77; }
coproc SHOTS { exec "$python" "$here/screen.py" 2>"$work/screen.log"; }
ask() { echo "$*" >&"${SHOTS[1]}" && IFS= read -r reply <&"${SHOTS[0]}"; }
snap() { ask snap && [ "$reply" = ok ]; }
same_as_last() { local last; ask digest && last=$reply && snap && ask digest && [ "$reply" = "$last" ]; }
settle() { snap && within 10 same_as_last; }

# The window's client area on the screen: X Y WIDTH HEIGHT. (xdotool counts the frame of a
# reparenting window manager twice; xwininfo does not.)
window=""
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# Colours of the default skin: the background, the menu bar, a Cell of the lower right box, the
# filler around the emulated screen.
background=C0C0C0 bar=DEE3EE box=EBD2DC filler=404040
# fills HEIGHT-OF-PICTURE: the last snapshot shows the emulated screen with that many lines, at
# the largest scale the client area allows, centred: its first line, its last (the menu bar's),
# a Cell at the board's lower right, and filler beside it where the window is wider.
fills() {
  local x y w h scale_k left width top
  read -r x y w h <<<"$(geometry)"
  [ "$h" -ge "$1" ] || return 1
  scale_k=$((1000 * $1 / 294))  # thousandths of a device pixel per emulated pixel
  width=$(((240 * scale_k + 500) / 1000)) left=$((x + (w - width) / 2)) top=$((y + (h - $1) / 2))
  at() { ask pixel $((left + ($1 * scale_k + 500) / 1000)) $((top + ($2 * scale_k + 500) / 1000)) && [ "$reply" = "$3" ]; }
  at 120 0 $background && at 120 293 $bar && at 5 150 $background && at 235 150 $background &&
    at 209 201 $box || return 1
  if [ $((w - width)) -ge 8 ]; then
    ask pixel $((left - 3)) $((y + h / 2)) && [ "$reply" = $filler ] || return 1
    ask pixel $((left + width + 2)) $((y + h / 2)) && [ "$reply" = $filler ] || return 1
  fi
}
fills_now() { settle && fills "$1"; }
shot() { [ -n "${KW_SHOTS:-}" ] && ask keep "$KW_SHOTS/$1.png"; true; }

for factor in ${KW_FACTORS:-1 1.25 1.5 2}; do
  QT_SCALE_FACTOR=$factor "$game" >"$work/game.log" 2>&1 &
  game_pid=$!
  shown() { window=$(xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
  within 30 shown
  check "at scale $factor the window appears" $?
  [ -n "$window" ] || continue
  # Three quarters of the screen's 768 lines, in device pixels whatever the scale.
  within 10 fills_now 576
  check "at scale $factor it comes up 576 device pixels tall, the picture filling it" $?
  shot "first-$factor"
  read -r x y w h <<<"$(geometry)"
  xdotool mousemove $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 100 1
  taller() { local g; g=$(geometry) && [ "$(cut -d " " -f 4 <<<"$g")" -gt $((h + 100)) ]; }
  within 10 taller
  read -r _ _ _ maximised_h <<<"$(geometry)"
  within 10 fills_now "$maximised_h"
  check "maximised at scale $factor the picture fills the window's $maximised_h lines" $?
  shot "maximised-$factor"
  xdotool key F11
  within 10 fills_now $screen_h
  check "F11 at scale $factor: full screen, the picture fills all $screen_h lines" $?
  shot "fullscreen-$factor"
  xdotool key Escape
  within 10 fills_now "$maximised_h"
  check "Escape at scale $factor leaves full screen for the maximised window" $?
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  gone() { ! xdotool search --onlyvisible --name '^Kwadratorium$' >/dev/null 2>&1; }
  within 10 gone
done

echo "$failures failure(s)"
[ "$failures" = 0 ]
