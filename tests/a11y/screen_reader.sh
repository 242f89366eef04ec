#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Reads and plays the built game over a real accessibility bus: its own Xvfb display, its own D-Bus
# session with the AT-SPI bus in it, and the Python AT-SPI client as the screen reader.
# Exit code 77 means skipped: only when a tool it needs is not installed.
set -uo pipefail
game=${1:?usage: screen_reader.sh PATH-TO-GAME PATH-TO-TOOL}
tool=${2:?usage: screen_reader.sh PATH-TO-GAME PATH-TO-TOOL}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter: the AT-SPI bindings are installed for it, not for others on the PATH.
python=/usr/bin/python3
for cmd in Xvfb xdotool dbus-run-session dbus-daemon "$python" /usr/libexec/at-spi-bus-launcher; do
  command -v "$cmd" >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# The toolkit shows itself on the bus only when asked to; no desktop session asks for it here.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

source "$(dirname "$0")/../e2e/xvfb.sh"
start_xvfb 800x900 xvfb
xvfb=$started_xvfb
if [ -z "$started_display" ]; then
  echo "FAIL: Xvfb could not be started"; cat "$work/xvfb.log"; kill $xvfb; exit 1
fi
export DISPLAY=$started_display

# The session bus starts the accessibility bus and its registry on demand: the client asks for
# them before it starts the game, so the game finds them at once.
dbus-run-session -- "$python" "$here/screen_reader.py" "$game" "$tool" "$work" 2>"$work/bus.log"
status=$?
if [ "$status" != 0 ]; then
  echo "--- bus:"; grep -v "fd limit" "$work/bus.log"
  echo "--- game:"; cat "$work/game.log" 2>/dev/null
fi
kill $xvfb 2>/dev/null
wait 2>/dev/null
exit $status
