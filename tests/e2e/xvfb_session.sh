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
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "${1:?}" xvfb
xvfb=$started_xvfb
[ -n "$started_display" ] || { echo "SKIP: Xvfb could not be started"; cat "$work/xvfb.log"; kill $xvfb; exit 77; }
export DISPLAY=$started_display
