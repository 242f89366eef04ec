#!/usr/bin/env bash
# What a blind player hears: the built game played by keys with the screen reader running, on
# its own display with a window manager and its own D-Bus session with the accessibility bus.
# Exit code 77 means skipped: only when the screen reader or a tool it needs is not installed.
set -uo pipefail
game=${1:?usage: orca_speech.sh PATH-TO-GAME PATH-TO-TOOL}
tool=${2:?usage: orca_speech.sh PATH-TO-GAME PATH-TO-TOOL}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
for cmd in orca Xvfb xdotool openbox dbus-run-session "$python" /usr/libexec/at-spi-bus-launcher; do
  command -v "$cmd" >/dev/null || { echo "SKIP: $cmd is not installed"; exit 77; }
done
"$python" -c 'import importlib.util, sys; sys.exit(importlib.util.find_spec("orca") is None)' ||
  { echo "SKIP: the screen reader's modules are missing"; exit 77; }

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
export LANG=C.UTF-8

Xvfb -displayfd 3 -noreset -screen 0 1024x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if ! [ -s "$work/display" ]; then
  echo "FAIL: Xvfb could not be started"; cat "$work/xvfb.log"; kill $xvfb; exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# The window manager gives the game's window the keyboard, as a desktop does.
dbus-run-session -- bash -c 'openbox >"$1/openbox.log" 2>&1 & wm=$!
  "$2" "$3/orca_speech.py" "$4" "$5" "$1"; status=$?
  kill $wm; exit $status' _ "$work" "$python" "$here" "$game" "$tool" 2>"$work/bus.log"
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
