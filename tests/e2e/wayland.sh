#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The built game as a native Wayland client of a headless weston: the window comes up at a size
# that fits the output, the shell learns which desktop entry it belongs to, and a second start
# hands over and ends with code 0. Exit code 77 means skipped (no weston here).
set -uo pipefail
game=${1:?usage: wayland.sh PATH-TO-GAME APP-ID}
app_id=${2:?usage: wayland.sh PATH-TO-GAME APP-ID}
command -v weston >/dev/null || { echo "SKIP: weston is not installed"; exit 77; }

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY QT_SCALE_FACTOR
pids=()
failures=0
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  if [ "$failures" != 0 ]; then
    for log in "$work"/*.log; do echo "--- $(basename "$log"):"; grep -v "^\[" "$log"; done
  fi
  rm -rf "$work"
}
trap cleanup EXIT
check() {  # check NAME CONDITION-RESULT
  if [ "$2" = 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
# A 1024 × 768 output: the first window takes three quarters of its height, 576 pixels, and the
# emulated screen's shape gives 470 for the width.
start_weston() {  # start_weston SOCKET
  weston --backend=headless-backend.so --width=1024 --height=768 --socket="$1" --idle-time=0 \
    --no-config --log="$work/weston-$1.log" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$1" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/$1" ] || { failures=1; echo "FAIL weston did not start on $1"; exit 1; }
}
start_weston kw-test
export WAYLAND_DISPLAY=kw-test QT_QPA_PLATFORM=wayland

# The protocol log shows what the game asks of the shell.
WAYLAND_DEBUG=1 KW_FIRST_FRAME_REPORT=1 "$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids=("$game_pid" "${pids[@]}")
for _ in $(seq 300); do grep -q "^first-frame" "$work/game.log" && break; sleep 0.1; done
size=$(grep -m 1 "^first-frame" "$work/game.log" | cut -d " " -f 3)
[ "$size" = 470x576 ]
check "the window comes up at 470 × 576, three quarters of the output's height (saw '$size')" $?
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/game.log"
check "the shell is told the desktop entry $app_id" $?
timeout 20 "$game" >"$work/second.log" 2>&1
second=$?
[ "$second" = 0 ] && kill -0 "$game_pid" 2>/dev/null
check "a second start ends with code 0 (saw $second) and the first keeps running" $?

# Another compositor is another person's desktop, or another seat's: a start there shows a
# window of its own there instead of raising the one on the first.
start_weston kw-other
WAYLAND_DISPLAY=kw-other KW_FIRST_FRAME_REPORT=1 "$game" >"$work/other.log" 2>&1 &
pids=("$!" "${pids[@]}")
for _ in $(seq 300); do grep -q "^first-frame" "$work/other.log" && break; sleep 0.1; done
grep -q "^first-frame" "$work/other.log" && kill -0 "${pids[0]}" 2>/dev/null
check "a start on another compositor shows its own window there" $?

echo "$failures failure(s)"
[ "$failures" = 0 ]
