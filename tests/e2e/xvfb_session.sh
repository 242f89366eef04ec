# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Sourced by the end-to-end tests: a fresh home, configuration and runtime folder in $work, and
# an Xvfb display of the given size (WIDTHxHEIGHT) as $DISPLAY, its process in $xvfb. Ends the
# test as skipped (77) when the server cannot be started. Also the waits the tests share.

# Every wait is for a condition, for at most $patience seconds unless a step says otherwise.
patience=10
# within SECONDS COMMAND...: runs COMMAND until it succeeds; fails once SECONDS have passed.
within() {
  local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
  shift
  until "$@"; do
    ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
    sleep 0.02
  done
}
not() { ! "$@"; }
# check NAME CONDITION-RESULT: prints the verdict and counts failures. With $game_pid set, a check
# also fails when the game it looks at has gone: an empty screen compares equal to itself.
failures=0 game_pid=""
check() {
  if [ "$2" = 0 ] && { [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null; }; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    failures=$((failures + 1))
  fi
}

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
# The server picks a free display itself and writes its number once it accepts clients: a number
# chosen from lock files can belong to a server this test cannot see. Without -noreset the server
# starts over whenever its last client leaves (xdpyinfo, the game at Exit), and a game started in
# that moment cannot connect.
Xvfb -displayfd 3 -noreset -screen 0 "${1:?}x24" -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb could not be started"; cat "$work/xvfb.log"; kill $xvfb; exit 77; }
export DISPLAY=":$(head -n 1 "$work/display")"
