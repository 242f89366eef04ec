#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# A display that cannot be opened: the game says which one in a single line and exits 1, never
# the toolkit's abort. A dead Wayland socket beside a live X display falls back to X and the
# window appears there, also on a second X display while the first shows one.
set -u
game=${1:?usage: dead_display.sh PATH-TO-GAME}
here=$(dirname "$0")
source "$here/xvfb_session.sh" 320x480
game_pid= second_pid= xvfb2=
trap 'kill $game_pid $second_pid $xvfb2 $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A socket nobody listens on, and a display number no server holds.
dead_socket=kw-dead-$$
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
  "$XDG_RUNTIME_DIR/$dead_socket"
dead_x=":$((${DISPLAY#:} + 1000))"
# WAYLAND_DISPLAY # DISPLAY # QT_QPA_PLATFORM # the one line expected on standard error
while IFS='#' read -r wayland x platform line; do
  WAYLAND_DISPLAY=$wayland DISPLAY=$x QT_QPA_PLATFORM=$platform timeout 10 "$game" \
    >"$work/out" 2>"$work/err"
  code=$?
  if [ "$code" != 1 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$line" ]; then
    fail "WAYLAND_DISPLAY='$wayland' DISPLAY='$x' QT_QPA_PLATFORM='$platform' gave $code," \
      "said '$(cat "$work/out")' and '$(cat "$work/err")', wanted 1 and '$line'"
  fi
done <<CASES
$dead_socket###No display: cannot connect to the Wayland display '$dead_socket'.
missing-socket###No display: cannot connect to the Wayland display 'missing-socket'.
$dead_socket#$dead_x##No display: cannot connect to the Wayland display '$dead_socket' nor open the X display '$dead_x'.
$dead_socket#$DISPLAY#wayland#No display: cannot connect to the Wayland display '$dead_socket'.
#$dead_x##No display: cannot open the X display '$dead_x'.
$dead_socket#$dead_x#xcb#No display: cannot open the X display '$dead_x'.
###No display: this program needs a graphical desktop session (DISPLAY or WAYLAND_DISPLAY is unset).
CASES

# shown_on DISPLAY PID: whether the game's window shows on the display, waiting while it runs.
shown_on() {
  local window=
  for _ in $(seq 300); do
    window=$(DISPLAY=$1 xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || ! kill -0 "$2" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$window" ]
}

# Wayland dead, X alive: the game opens its window on X.
WAYLAND_DISPLAY=$dead_socket "$game" >"$work/fallback.log" 2>&1 &
game_pid=$!
shown_on "$DISPLAY" "$game_pid" ||
  fail "with a dead Wayland socket and a live X display no window appeared:" \
    "$(cat "$work/fallback.log")"

# The same on a second X display: the display a copy shows on tells it from the first, not the
# Wayland name it could not use, so it opens a window of its own there.
start_xvfb 320x480 xvfb2
xvfb2=$started_xvfb
second=$started_display
WAYLAND_DISPLAY=$dead_socket DISPLAY=$second "$game" >"$work/second.log" 2>&1 &
second_pid=$!
shown_on "$second" "$second_pid" ||
  fail "a start on a second X display showed no window there: $(cat "$work/second.log")"

[ "$failures" = 0 ] && echo "all good"
[ "$failures" = 0 ]
