#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Plays the built game as a person would: its own Xvfb display, xdotool for the mouse and the
# keyboard, screenshots to read the screen back. Exit code 77 means skipped (no X server here).
set -uo pipefail
game=${1:?usage: play.sh PATH-TO-GAME}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's interpreter where there is one: a version manager's shim on the PATH starts slowly.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
for tool in Xvfb xdotool "$python"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$here/xvfb_session.sh" 800x784

game_pid=""
cleanup() {
  # The game goes before its X server, which it would otherwise lose mid-flight.
  [ -n "$game_pid" ] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
  if [ "$failures" != 0 ]; then
    for log in "$work"/game-*.log; do echo "--- $(basename "$log"):"; cat "$log"; done
    ask keep /tmp/kw-e2e-last.png
    cat "$work/screen.log"
  fi
  [ -n "${SHOTS_PID:-}" ] && kill "$SHOTS_PID" 2>/dev/null
  kill $xvfb 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT


# --- Waiting -------------------------------------------------------------------------------
# Nothing waits a fixed time for the game: each step waits until the screen, a window or a file
# shows what the next step needs, for at most $patience seconds, so a loaded machine or the
# sanitizer build only makes the test take longer. Fixed waits remain where time itself is tested.

# --- Reading the screen ---------------------------------------------------------------------
# One helper process takes the screenshots and answers every question about the last one (its
# file says which); the answer lands in $reply. Forking a process per question would cost more
# than the game takes to answer.
coproc SHOTS { exec "$python" "$here/screen.py" 2>"$work/screen.log"; }
ask() { echo "$*" >&"${SHOTS[1]}" && IFS= read -r reply <&"${SHOTS[0]}"; }
snap() { ask snap && [ "$reply" = ok ]; }
on_screen() { snap && "$@"; }
# eventually COMMAND...: COMMAND, asked about a fresh snapshot each time, comes true in time.
eventually() { within "$patience" on_screen "$@"; }
# settle: two snapshots in a row are the same, so a change that has shown is painted in full.
same_as_last() { local last; ask digest && last=$reply && snap && ask digest && [ "$reply" = "$last" ]; }
settle() { snap && within "$patience" same_as_last; }

# Client coordinates of the 240 × 268 area, shown at zoom 2 (three quarters of the screen's 784
# lines are 588, twice the shown 294); a region is "X Y WIDTH HEIGHT" in
# screen pixels, as the helper takes it.
origin_x=0 origin_y=0 zoom=2
# to_screen X Y: sets screen_x and screen_y, the middle of the client point's zoomed pixel.
to_screen() { screen_x=$((origin_x + zoom * $1 + 1)) screen_y=$((origin_y + zoom * $2 + 1)); }
region() {  # region X Y W H: a client rectangle as a screen region
  to_screen "$1" "$2"
  echo "$screen_x $screen_y $((zoom * $3)) $((zoom * $4))"
}
# cell_corner COL ROW: sets corner_x and corner_y, the client point of the Cell's top left.
cell_corner() { corner_x=$((10 + 74 * ($1 / 3) + 24 * ($1 % 3))) corner_y=$((2 + 74 * ($2 / 3) + 24 * ($2 % 3))); }
# cell_square COL ROW INSET: sets square, the region inside a Cell INSET pixels from its edge.
cell_square() { cell_corner "$1" "$2" && square=$(region $((corner_x + $3)) $((corner_y + $3)) $((24 - 2 * $3)) $((24 - 2 * $3))); }
# The rest read the last snapshot.
digest_of() { ask digest $1 && echo "$reply"; }       # digest_of REGION
shows() { ask digest $1 && [ "$reply" = "$2" ]; }     # shows REGION DIGEST
pixel() { to_screen "$1" "$2" && ask pixel "$screen_x" "$screen_y" && echo "$reply"; }  # as RRGGBB
pixel_is() { to_screen "$1" "$2" && ask pixel "$screen_x" "$screen_y" && [ "$reply" = "$3" ]; }
# cell_has COL ROW COLOUR: more than 0.5 % of the Cell's square is near the colour;
# cell_all COL ROW COLOUR: all of it is.
cell_has() { cell_square "$1" "$2" 2 && ask share $square "$3" && [ -n "$reply" ] && ((10#${reply/./} > 50)); }
cell_all() { cell_square "$1" "$2" 2 && ask share $square "$3" && [ "$reply" = 1.0000 ]; }
blank() { cell_square "$1" "$2" 3 && ask uniform $square && [ "$reply" = 1 ]; }  # nothing drawn in the Cell
empty_cell() {  # a Cell with nothing drawn in it, as "col row"
  local c r
  for c in 0 1 2 3 5 6 7 8; do
    for r in 0 1 2 3 5 6 7 8; do
      blank $c $r && { echo "$c $r"; return; }
    done
  done
}
shows_selected() { cell_corner "$1" "$2" && pixel_is $((corner_x + 2)) $((corner_y + 2)) "$selected"; }

# --- Driving the game -----------------------------------------------------------------------
main_window=""
starts=0
# Starts the game and returns once its first frame is on the screen.
start_game() {
  starts=$((starts + 1))
  local log=$work/game-$starts.log X Y WIDTH HEIGHT SCREEN WINDOW
  KW_FIRST_FRAME_REPORT=1 "$game" >"$log" 2>&1 &
  game_pid=$!
  within 30 main_window_shown || return 1
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  origin_x=$X origin_y=$Y
  board_region=$(region 10 2 220 220) clock_region=$(region 10 225 90 16)
  first_button_region=$(region 2 270 30 20)
  within "$patience" grep -q "^first-frame" "$log" && settle
}
main_window_shown() {
  main_window=$(xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1)
  [ -n "$main_window" ]
}
tap() { to_screen "$1" "$2" && xdotool mousemove "$screen_x" "$screen_y" click --delay 0 1; }
tap_cell() { cell_corner "$1" "$2" && tap $((corner_x + 12)) $((corner_y + 12)); }
# select_cell COL ROW: taps the Cell and, unless it holds a given, waits for its highlight.
select_cell() {
  local given_there=0
  cell_has "$1" "$2" $given && given_there=1
  tap_cell "$1" "$2"
  [ "$given_there" = 1 ] || eventually shows_selected "$1" "$2"
}
pad_key() { tap $((25 * $1 + 20)) 256; }  # pad_key KEY: taps the pad's key 0 to 8 (digits 1 to 9)
# The menu bar lies below the client area; its buttons by their horizontal position.
button() {
  local x
  case $1 in new) x=20 ;; extras) x=70 ;; undo) x=111 ;; redo) x=139 ;; esac
  tap $x 281
}
# The game's visible windows besides the main one: a pop-up menu, a dialog or a message box.
other_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$main_window"; }
# The game's visible top-level windows: the main window, and a message box while one is open.
windows() { xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | wc -l; }
# A dialog of its own window (file dialog, message box) has the keyboard.
dialog_has_keyboard() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) && other_windows | grep -qx "$focus"
}
# menu BUTTON N: opens the button's pop-up menu and picks its item N with the keyboard. X keeps
# no copy of what a pop-up covers: until the game paints there again the screen still shows the
# menu, so this returns once the pop-up's top edge, a line of one colour, has gone from the
# screen. Settling then gives the game time to take up the command before anything else comes.
popup="" popup_edge="" popup_line=""
menu() {
  local keys=() i
  for ((i = 0; i < $2; i++)); do keys+=(Down); done
  button "$1"
  within "$patience" popup_drawn || return 1
  xdotool key --delay 0 "${keys[@]}" Return
  within "$patience" popup_gone && settle
}
popup_drawn() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  popup=$(other_windows | head -n 1)
  [ -n "$popup" ] && eval "$(xdotool getwindowgeometry --shell "$popup")" || return 1
  popup_edge="$X $Y $WIDTH 1"
  snap && ask uniform $popup_edge && [ "$reply" = 1 ] && popup_line=$(digest_of "$popup_edge")
}
popup_gone() { ! other_windows | grep -qx "$popup" && snap && not shows "$popup_edge" "$popup_line"; }

# Orchid, the default skin.
selected=EBEB64 given=0000FF wrong=00FFFF

# --- Start-up -------------------------------------------------------------------------------
# Without a usable display the game says so and ends, instead of the toolkit aborting.
for no_display in "" ":$((${DISPLAY#:} + 1000))"; do
  DISPLAY=$no_display timeout 10 "$game" >"$work/no-display.log" 2>&1
  [ $? = 1 ] && grep -q "^No display" "$work/no-display.log"
  check "with DISPLAY='$no_display' it says there is no display and ends with code 1" $?
done
start_game
started=$?
check "the window 'Kwadratorium' appears" $started
# Nothing below can be seen without the window.
[ "$started" = 0 ] || exit 1
english_button=$(digest_of "$first_button_region")
pixel_is 112 104 "$selected"
check "the centre Cell is selected in the default skin's colour" $?
# The clock shows whole seconds: it moves on within about a second.
clock1=$(digest_of "$clock_region")
within 3 on_screen not shows "$clock_region" "$clock1"
check "the clock advances" $?

# --- Play -----------------------------------------------------------------------------------
# centre_pad_key KEY: taps a key of the pad and waits until the selected centre Cell changes.
centre_pad_key() {
  cell_square 4 4 2
  local square=$square before
  before=$(digest_of "$square")
  pad_key "$1"
  eventually not shows "$square" "$before"
}
menu extras 2  # Mark wrong values on
found=1
for key in 0 1 2; do
  centre_pad_key $key
  if cell_has 4 4 $wrong; then found=0; break; fi
  centre_pad_key $key  # a right digit: take it out again
done
check "a wrong digit shows in the wrong-value colour" $found
read -r col row <<<"$(empty_cell)"
tap_cell "$col" "$row"
moved_there() { shows_selected "$col" "$row" && not pixel_is 112 104 "$selected"; }
eventually moved_there
check "a tap moves the highlight to the tapped Cell" $?
cell_square "$col" "$row" 2
before=$(digest_of "$square")
pad_key 6  # digit 7
eventually not shows "$square" "$before"
cell_corner "$col" "$row"
not cell_all "$col" "$row" "$(pixel $((corner_x + 2)) $((corner_y + 2)))"
check "the pad enters a digit into the selected Cell" $?
select_cell 4 4  # leaving the Cell records the change, which enables undo
settle
with_digit=$(digest_of "$board_region")
button undo
eventually not shows "$board_region" "$with_digit" && settle
undone=$(digest_of "$board_region")
[ "$undone" != "$with_digit" ]
check "undo takes the digit back" $?
button redo
tap 112 112
eventually shows "$board_region" "$with_digit"
[ "$undone" != "$with_digit" ] && shows "$board_region" "$with_digit"
check "redo brings it back" $?
menu extras 2  # Mark wrong values off again
eventually not cell_has 4 4 $wrong

# --- The keyboard ---------------------------------------------------------------------------
read -r col row <<<"$(empty_cell)"
select_cell "$col" "$row"
xdotool key 4
eventually not blank "$col" "$row"
check "a digit key enters its digit into the selected Cell" $?
moved=1
for arrow in Right Left Down Up; do
  xdotool key $arrow
  eventually not shows_selected "$col" "$row" && { moved=0; break; }
done
check "an arrow key moves the selection on (by $arrow)" $moved
xdotool key ctrl+z
eventually blank "$col" "$row"
check "Ctrl+Z takes the digit out again" $?
xdotool key ctrl+y
eventually not blank "$col" "$row"
check "Ctrl+Y puts it back" $?

# --- The menus ------------------------------------------------------------------------------
# new_game N: picks item N of New and waits until the new Board is painted.
new_game() {
  local before
  before=$(digest_of "$board_region")
  menu new "$1" && eventually not shows "$board_region" "$before" && settle
}
new_game 1  # Easy
givens=0
for c in 0 1 2 3 4 5 6 7 8; do
  for r in 0 1 2 3 4 5 6 7 8; do cell_has $c $r $given && givens=$((givens + 1)); done
done
[ "$givens" = 48 ]
check "New → Easy gives 48 givens (saw $givens)" $?
before=$(digest_of "$board_region")
menu extras 4 && eventually not shows "$board_region" "$before" && settle  # Show solution
read -r col row <<<"$(for c in 0 1 2 3 5 6 7 8; do for r in 0 1 2 3 5 6 7 8; do
  cell_has $c $r $given || { echo "$c $r"; break 2; }; done; done)"
select_cell "$col" "$row"
digit_key=""
for key in 0 1 2 3 4 5 6 7 8; do
  pixel_is $((25 * key + 12)) 248 "$selected" && digit_key=$key
done
banner_shown() { pixel_is 40 104 C0C0C0 && pixel_is 200 104 C0C0C0; }
solved=1
if [ -n "$digit_key" ]; then
  cell_square "$col" "$row" 2
  before=$(digest_of "$square")
  pad_key "$digit_key"
  eventually not shows "$square" "$before"
  pad_key "$digit_key"
  # The banner comes after the sweep, which takes about 1.2 s.
  eventually banner_shown && settle && banner_shown
  solved=$?
fi
check "two pad taps after Show solution finish the game with the banner" $solved
stopped=$(digest_of "$clock_region")
sleep 1.2  # longer than one of the clock's seconds
snap
[ "$solved" = 0 ] && shows "$clock_region" "$stopped"
check "the clock stops on a solved game" $?

# --- Files ----------------------------------------------------------------------------------
# file_dialog ITEM PATH: picks Save or Load from Extras and answers its dialog with PATH.
file_dialog() {
  menu extras "$1" && within "$patience" dialog_has_keyboard || return 1
  xdotool type --delay 20 "$2"
  xdotool key Return
}
saved_file_written() { [ -s "$work/saved.kwr" ] && head -n 1 "$work/saved.kwr" | grep -qx KWADRATORIUM; }
new_game 2  # Medium
select_cell 0 0
before_save=$(digest_of "$board_region")
file_dialog 5 "$work/saved"  # Save Sudoku
within "$patience" saved_file_written
check "Save writes the file with the .kwr extension added" $?
new_game 1
other_game=$(digest_of "$board_region")
file_dialog 6 "$work/saved.kwr"  # Load Sudoku
eventually shows "$board_region" "$before_save"
[ "$other_game" != "$before_save" ] && shows "$board_region" "$before_save"
check "Load gives the saved Board back" $?
printf 'KWADRATORIUM\n1 2 3' >"$work/damaged.kwr"
file_dialog 6 "$work/damaged.kwr"
box_shown() { [ "$(windows)" = 2 ] && dialog_has_keyboard; }
box_closed() { [ "$(windows)" = 1 ] && snap && shows "$board_region" "$before_save"; }
within "$patience" box_shown
windows_with_box=$(windows)
xdotool key Return
within "$patience" box_closed
[ "$windows_with_box" = 2 ] && [ "$(windows)" = 1 ] && shows "$board_region" "$before_save"
check "a damaged file shows a message and leaves the game as it was" $?

# --- A second copy, the accelerator ---------------------------------------------------------
timeout 10 "$game" >/dev/null 2>&1
[ $? = 0 ] && kill -0 "$game_pid" 2>/dev/null
check "a second start ends with code 0 and the first keeps running" $?
# A first copy that is stopped holds the name but cannot answer: a second start says so in a
# message box within a few seconds, and ends once it is closed.
kill -STOP "$game_pid"
"$game" >"$work/second.log" 2>&1 &
second=$!
box_of_second() { xdotool search --onlyvisible --pid "$second" 2>/dev/null | grep -q .; }
within "$patience" box_of_second
told=$?
xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n 1 | xargs -r xdotool windowactivate --sync 2>/dev/null
xdotool key Return
second_ended() { ! kill -0 "$second" 2>/dev/null; }
within "$patience" second_ended
[ "$told" = 0 ] && second_ended
ended=$?
kill "$second" 2>/dev/null
kill -CONT "$game_pid"
check "a second start while the first copy is stopped shows a message box" $((told + ended))
settle
# A name pasted with a zero byte in it is refused by the file dialog: no file is written under
# the part before it, and the toolkit never looks up the broken name.
if command -v xclip >/dev/null; then
  printf '%s\0%s' "$work/pasted" "-rest" | xclip -selection clipboard -i
  menu extras 5 && within "$patience" dialog_has_keyboard
  xdotool key ctrl+v
  xdotool key Escape
  within "$patience" not dialog_has_keyboard && settle
  [ ! -e "$work/pasted" ] && ! grep -q "Broken filename" "$work/game-$starts.log"
  check "a file name pasted with a zero byte is refused" $?
fi
settle
before_about=$(digest_of "$board_region")
xdotool key ctrl+a
eventually not shows "$board_region" "$before_about" && settle
about=$(digest_of "$board_region")
[ "$about" != "$before_about" ]
check "Ctrl+A opens About" $?
tap 218 10
eventually shows "$board_region" "$before_about"
[ "$about" != "$before_about" ] && shows "$board_region" "$before_about"
check "its done button closes it" $?

# --- Settings survive a restart -------------------------------------------------------------
# in_window_dialog ITEM: picks an item of Extras whose dialog opens inside the window, and waits
# until the dialog is painted.
in_window_dialog() {
  local before
  before=$(digest_of "$board_region")
  menu extras "$1" && eventually not shows "$board_region" "$before" && settle
}
nite_shown() { pixel_is 2 1 000000 && pixel_is 1 224 000000; }
in_window_dialog 8  # Language/Sprache
tap 131 126         # Deutsch
tap 118 212         # OK
eventually not shows "$first_button_region" "$english_button" && settle
in_window_dialog 7  # Skins
tap 187 104         # Nite
tap 118 248         # OK
eventually nite_shown && settle
menu new 5  # Exit / Ende
within "$patience" dialog_has_keyboard
xdotool key Return  # Yes
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
within "$patience" game_ended
exited=1
game_ended && { wait "$game_pid"; exited=$?; }
kill "$game_pid" 2>/dev/null
game_pid=""
check "Exit → Yes ends the program with code 0" $exited
start_game
restarted=$?
[ "$restarted" = 0 ] && nite_shown
check "after a restart the new skin (Nite) is in force" $?
not shows "$first_button_region" "$english_button"
check "after a restart the first button is relabelled for German" $?

echo "$failures failure(s)"
[ "$failures" = 0 ]
