# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Sourced by the scripts that show the game on an X display of their own; they set $work first.

# start_xvfb WIDTHxHEIGHT NAME: an Xvfb server of that size, its process in $started_xvfb and its
# display in $started_display, which is empty when it did not start; its log is $work/NAME.log.
# The server picks a free display itself and writes its number once it accepts clients: a number
# chosen from lock files can belong to a server this test cannot see. Without -noreset the server
# starts over whenever its last client leaves (xdpyinfo, the game at Exit), and a game started in
# that moment cannot connect.
start_xvfb() {
  Xvfb -displayfd 3 -noreset -screen 0 "$1x24" -nolisten tcp 3>"$work/$2.display" \
    >"$work/$2.log" 2>&1 &
  started_xvfb=$! started_display=
  for _ in $(seq 100); do [ -s "$work/$2.display" ] && break; sleep 0.1; done
  if [ -s "$work/$2.display" ]; then started_display=":$(head -n 1 "$work/$2.display")"; fi
}
