#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# What a blind player hears: the built game played by keys with the screen reader running, on
# its own display with a window manager and its own D-Bus session with the accessibility bus.
# Exit code 77 means skipped: only when the screen reader or a tool it needs is not installed.
set -uo pipefail
# A third argument names the play to run instead of the whole game: orca_routes for the routes
# a player takes off the script.
game=${1:?usage: orca_speech.sh PATH-TO-GAME PATH-TO-TOOL [PLAY]}
tool=${2:?usage: orca_speech.sh PATH-TO-GAME PATH-TO-TOOL [PLAY]}
play=${3:-orca_speech}
# The screen reader's timing is its own: on a loaded machine it may stall (it stops answering
# the toolkit's key events, or goes silent for the rest of a play) or cut one announcement short
# with the focus it follows. So a failed play is played once more from the start, in a fresh
# session, and only a failure both times fails the test: a fault of the game fails every time.
if [ -z "${KW_ORCA_TRY:-}" ]; then
  KW_ORCA_TRY=1 "$0" "$@"
  status=$?
  [ "$status" = 0 ] || [ "$status" = 77 ] && exit "$status"
  echo "--- the play failed once; once more from the start:"
  KW_ORCA_TRY=2 exec "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
for cmd in orca Xvfb xdotool openbox dbus-run-session "$python" /usr/libexec/at-spi-bus-launcher; do
  command -v "$cmd" >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
"$python" -c 'import importlib.util, sys; sys.exit(importlib.util.find_spec("orca") is None)' ||
  { echo "SKIP: the screen reader's modules are missing"; exit 77; }

. "$here/../e2e/xvfb_session.sh" 1024x900
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY

# The window manager gives the game's window the keyboard, as a desktop does.
dbus-run-session -- bash -c 'openbox >"$1/openbox.log" 2>&1 & wm=$!
  "$2" "$3/$6.py" "$4" "$5" "$1"; status=$?
  kill $wm; exit $status' _ "$work" "$python" "$here" "$game" "$tool" "$play" 2>"$work/bus.log"
status=$?
if [ "$status" != 0 ]; then
  echo "--- what the screen reader spoke:"; grep -a "SPEECH OUTPUT" "$work/orca.log" | tail -60
  echo "--- game:"; cat "$work/game.log" 2>/dev/null
  echo "--- reader:"; tail -20 "$work/orca.out" 2>/dev/null
  # The reader's whole log, for a closer look, where one is asked for.
  [ -n "${KW_ORCA_LOG:-}" ] && cp "$work/orca.log" "$KW_ORCA_LOG"
fi
kill $xvfb 2>/dev/null
wait 2>/dev/null
exit $status
