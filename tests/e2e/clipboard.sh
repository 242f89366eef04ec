#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The clipboard of the built game on its own Xvfb display, with real other owners of the X
# clipboard: xclip reads what the game copies, clipboard_owner.py offers what a browser offers,
# never answers, answers a byte at a time, or offers 100 MB. Exit code 77 means skipped.
set -uo pipefail
game=${1:?usage: clipboard.sh PATH-TO-GAME}
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../storage/clipboard/chromium
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb xdotool xclip "$python"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
"$python" -c "import Xlib" 2>/dev/null || { echo "SKIP: python3-xlib is not installed"; exit 77; }

. "$here/xvfb_session.sh" 800x784

game_pid="" owner_pid=""
stop_owner() {
  [ -n "$owner_pid" ] && { kill "$owner_pid" 2>/dev/null; wait "$owner_pid" 2>/dev/null; }
  owner_pid=""
}
cleanup() {
  stop_owner
  [ -n "$game_pid" ] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
  [ "$failures" != 0 ] && cat "$work"/game.log "$work/screen.log" 2>/dev/null
  [ -n "${SHOTS_PID:-}" ] && kill "$SHOTS_PID" 2>/dev/null
  kill $xvfb 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT


coproc SHOTS { exec "$python" "$here/screen.py" 2>"$work/screen.log"; }
ask() { echo "$*" >&"${SHOTS[1]}" && IFS= read -r reply <&"${SHOTS[0]}"; }
snap() { ask snap && [ "$reply" = ok ]; }
board_digest() { snap && ask digest $board_region && echo "$reply"; }
board_changed() { [ "$(board_digest)" != "$1" ]; }
board_is() { [ "$(board_digest)" = "$1" ]; }

main_window=""
main_window_shown() {
  main_window=$(xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1)
  [ -n "$main_window" ]
}
windows() { xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | wc -l; }
box_shown() { [ "$(windows)" = 2 ]; }
box_closed() { [ "$(windows)" = 1 ]; }
popup_shown() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vqx "$main_window"; }
popup_gone() { not popup_shown; }

KW_FIRST_FRAME_REPORT=1 "$game" >"$work/game.log" 2>&1 &
game_pid=$!
within 30 main_window_shown && within "$patience" grep -q "^first-frame" "$work/game.log"
check "the window appears" $?
eval "$(xdotool getwindowgeometry --shell "$main_window")"
# The board, shown at zoom 2 from the client area's top left.
board_region="$((X + 20)) $((Y + 4)) 440 440"

clipboard() { xclip -selection clipboard -o 2>/dev/null; }
copied() { [ "$(clipboard | head -n 1)" != "$1" ] && [ -n "$(clipboard)" ]; }
copy() {  # presses Ctrl+C and waits until the clipboard differs from what it held
  local before
  before=$(clipboard | head -n 1)
  xdotool key ctrl+c
  within "$patience" copied "$before"
}

# --- The game's own copy, pasted back -----------------------------------------------------
xdotool key Tab 5  # a digit into the first open Cell
copy
first=$(clipboard)
[ "$(wc -l <<<"$first")" = 2 ]
check "Ctrl+C puts the givens and the board on the clipboard" $?
before=$(board_digest)
xdotool key ctrl+n
within "$patience" popup_shown && xdotool key Down Return && within "$patience" popup_gone
within "$patience" board_changed "$before"
check "New gives another board" $?
other=$(board_digest)
xdotool key ctrl+v
within "$patience" board_changed "$other" && box_closed
check "Ctrl+V replaces it without a message" $?
# The game's copy of the board it holds now: the same first line, and the entered digit too.
printf 'elsewhere' | xclip -selection clipboard -i
within "$patience" copied "$(head -n 1 <<<"$first")"
copy
[ "$(clipboard | head -n 1)" = "$(head -n 1 <<<"$first")" ]
check "Ctrl+C after it gives the same first line back" $?
[ "$(clipboard)" = "$first" ]
check "and the same board, its entered digit too" $?

# --- Both forms offered, as a browser offers a grid of divs ------------------------------
start_owner() {  # start_owner MODE ARGS...: another program takes the clipboard
  stop_owner
  rm -f "$work/owner"
  "$python" "$here/clipboard_owner.py" "$work/owner" "$@" 2>"$work/owner.log" &
  owner_pid=$!
  within "$patience" grep -q owner "$work/owner" 2>/dev/null
}
asked() { grep -q "^asked $1" "$work/owner" 2>/dev/null; }
start_owner offer "$fixtures/div-grid.txt" "$fixtures/div-grid.html"
before=$(board_digest)
xdotool key ctrl+v
within "$patience" board_changed "$before" && box_closed
check "Ctrl+V takes a grid of divs from the markup when the text has lost its empty squares" $?
asked text/html
check "the game asked for text/html" $?
copy
[ "$(clipboard | head -n 1)" = \
  "2.7.....8.9.....6....2659..9...8...1..65.74.....439...48..9....63.8...1.1..3...84" ]
check "the pasted puzzle is the one the page shows" $?

# --- Text offered only as Latin-1 STRING, as by an old program -----------------------------
printf 'Sudoku #4521: 1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..\n' \
  >"$work/latin1.txt"
start_owner latin1 "$work/latin1.txt"
before=$(board_digest)
xdotool key ctrl+v
within "$patience" board_changed "$before" && box_closed
copy
[ "$(clipboard | head -n 1)" = \
  "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.." ]
check "a labelled line offered only as STRING is pasted" $?

# --- An owner that never answers --------------------------------------------------------
start_owner silent
before=$(board_digest)
pressed=${EPOCHREALTIME/[.,]/}
xdotool key ctrl+v
within "$patience" asked UTF8_STRING
# The window takes keys and paints while the paste waits: an arrow moves the selection.
xdotool key Down
moved() { box_shown || board_changed "$before"; }
within "$patience" moved
box_shown
box_first=$?
moved_board=$(board_digest)
within "$patience" box_shown
waited=$(((${EPOCHREALTIME/[.,]/} - pressed) / 1000))
[ "$box_first" != 0 ]
check "while the owner does not answer, an arrow still moves the selection" $?
((waited < 5000))
check "a message comes after about a second (${waited} ms), not after the toolkit's 15 s" $?
xdotool key Return
within "$patience" box_closed && within "$patience" board_is "$moved_board"
check "the message closes and the game is as it was" $?

# --- An owner that answers, but a byte each half second ---------------------------------
start_owner trickle
before=$(board_digest)
pressed=${EPOCHREALTIME/[.,]/}
xdotool key ctrl+v
within "$patience" box_shown
waited=$(((${EPOCHREALTIME/[.,]/} - pressed) / 1000))
((waited < 5000))
check "an owner that trickles is cut off after about a second too (${waited} ms)" $?
xdotool key Return
within "$patience" box_closed && within "$patience" board_is "$before"
check "and the game is as it was" $?

# --- 100 MB offered ----------------------------------------------------------------------
peak() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status"; }
before_peak=$(peak)
start_owner huge 100
before=$(board_digest)
xdotool key ctrl+v
within 30 box_shown
check "a paste of 100 MB is refused with a message" $?
after_peak=$(peak)
echo "peak memory: ${before_peak} kB before, ${after_peak} kB after the paste"
((after_peak - before_peak < 50 * 1024))
check "memory stays within 50 MB of what it was (grew by $(((after_peak - before_peak) / 1024)) MB)" $?
xdotool key Return
within "$patience" box_closed && within "$patience" board_is "$before"
check "and the game is as it was" $?

echo "$failures failure(s)"
[ "$failures" = 0 ]
