#!/usr/bin/env bash
# Plays the built game as a person would: its own Xvfb display, xdotool for the mouse and the
# keyboard, screenshots to read the screen back. Exit code 77 means skipped (no X server here).
set -uo pipefail
game=${1:?usage: play.sh PATH-TO-GAME}
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# The server picks a free display itself and writes its number once it accepts clients: a number
# chosen from lock files can belong to a server this test cannot see. Without -noreset the server
# starts over whenever its last client leaves (xdpyinfo, the game at Exit), and a game started in
# that moment cannot connect.
Xvfb -displayfd 3 -noreset -screen 0 800x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb could not be started"; cat "$work/xvfb.log"; kill $xvfb; exit 77; }
export DISPLAY=":$(head -n 1 "$work/display")"

game_pid=""
cleanup() {
  # The game goes before its X server, which it would otherwise lose mid-flight.
  [ -n "$game_pid" ] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
  if [ "$failures" != 0 ]; then
    for log in "$work"/game-*.log; do echo "--- $(basename "$log"):"; cat "$log"; done
    cp "$shot" /tmp/kw-e2e-last.png 2>/dev/null
  fi
  kill $xvfb 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
# A check also fails when the game it looks at has gone: an empty screen compares equal to itself.
check() {  # check NAME CONDITION-RESULT
  if [ "$2" = 0 ] && { [ -z "$game_pid" ] || kill -0 "$game_pid" 2>/dev/null; }; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    failures=$((failures + 1))
  fi
}

# --- Reading and driving the screen (client coordinates of the 240 × 268 area, zoom 2) -------
origin_x=0 origin_y=0 zoom=2
shot=$work/shot.png
snap() { import -window root "$shot"; }
starts=0
start_game() {
  starts=$((starts + 1))
  "$game" >"$work/game-$starts.log" 2>&1 &
  game_pid=$!
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  origin_x=$X origin_y=$Y
  sleep 0.5
}
sx() { echo $((origin_x + zoom * $1 + 1)); }
sy() { echo $((origin_y + zoom * $1 + 1)); }
tap() { xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1; sleep 0.15; }
# The menu bar lies below the client area; its buttons by their horizontal position.
button() {
  local x
  case $1 in new) x=20 ;; extras) x=70 ;; undo) x=111 ;; redo) x=139 ;; esac
  xdotool mousemove "$(sx $x)" "$(sy 281)" click 1
  sleep 0.4
}
menu() { button "$1"; local i; for ((i = 0; i < $2; i++)); do xdotool key Down; done; xdotool key Return; sleep 0.6; }
pixel() {  # pixel X Y from the last snapshot, as RRGGBB
  convert "$shot" -crop "1x1+$(sx "$1")+$(sy "$2")" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}
cell_left() { echo $((10 + 74 * ($1 / 3) + 24 * ($1 % 3))); }
cell_top() { echo $((2 + 74 * ($1 / 3) + 24 * ($1 % 3))); }
# Share of pixels near a colour inside a Cell's square, from the last snapshot.
cell_share() {
  local l t
  l=$(sx $(($(cell_left "$1") + 2))) t=$(sy $(($(cell_top "$2") + 2)))
  convert "$shot" -crop "$((zoom * 20))x$((zoom * 20))+$l+$t" +repage -fuzz 12% \
    -fill black +opaque "#$3" -fill white -opaque "#$3" -format '%[fx:mean]' info:
}
has() { awk -v v="$1" 'BEGIN { exit !(v > 0.005) }'; }
blank() {  # blank COL ROW: nothing drawn in the Cell, in the last snapshot
  local l t sd
  l=$(sx $(($(cell_left "$1") + 3))) t=$(sy $(($(cell_top "$2") + 3)))
  sd=$(convert "$shot" -crop "$((zoom * 18))x$((zoom * 18))+$l+$t" -format '%[fx:standard_deviation]' info:)
  awk -v v="$sd" 'BEGIN { exit !(v == 0) }'
}
empty_cell() {  # a Cell with nothing drawn in it, as "col row"
  local c r
  for c in 0 1 2 3 5 6 7 8; do
    for r in 0 1 2 3 5 6 7 8; do
      blank $c $r && { echo "$c $r"; return; }
    done
  done
}
# The game's visible top-level windows: the main window, and a message box while one is open.
windows() { xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null | wc -l; }
region_sum() { convert "$shot" -crop "$1" +repage -format '%#' info:; }
board_region() { echo "$((zoom * 220))x$((zoom * 220))+$(sx 10)+$(sy 2)"; }
clock_region() { echo "$((zoom * 90))x$((zoom * 16))+$(sx 10)+$(sy 225)"; }

# Orchid, the default skin.
selected=EBEB64 given=0000FF wrong=00FFFF

# --- Start-up -------------------------------------------------------------------------------
# Without a usable display the game says so and ends, instead of the toolkit aborting.
for no_display in "" ":$((${DISPLAY#:} + 1000))"; do
  DISPLAY=$no_display timeout 10 "$game" >"$work/no-display.log" 2>&1
  [ $? = 1 ] && grep -q "^No display" "$work/no-display.log"
  check "with DISPLAY='$no_display' it says there is no display and ends with code 1" $?
done
first_button() { region_sum "$((zoom * 30))x$((zoom * 20))+$(sx 2)+$(sy 270)"; }
start_game
started=$?
check "the window 'Kwadratorium' appears" $started
# Nothing below can be seen without the window.
[ "$started" = 0 ] || exit 1
snap
english_button=$(first_button)
[ "$(pixel 112 104)" = "$selected" ]
check "the centre Cell is selected in the default skin's colour" $?
clock1=$(region_sum "$(clock_region)")
sleep 2.2
snap
[ "$(region_sum "$(clock_region)")" != "$clock1" ]
check "the clock advances" $?

# --- Play -----------------------------------------------------------------------------------
menu extras 2  # Mark wrong values on
found=1
for key in 0 1 2; do
  tap $((25 * key + 20)) 256
  snap
  if has "$(cell_share 4 4 $wrong)"; then found=0; break; fi
  tap $((25 * key + 20)) 256  # a right digit: take it out again
done
check "a wrong digit shows in the wrong-value colour" $found
read -r col row <<<"$(empty_cell)"
tap $(($(cell_left "$col") + 12)) $(($(cell_top "$row") + 12))
snap
[ "$(pixel $(($(cell_left "$col") + 2)) $(($(cell_top "$row") + 2)))" = "$selected" ] &&
  [ "$(pixel 112 104)" != "$selected" ]
check "a tap moves the highlight to the tapped Cell" $?
tap 170 256  # digit 7
snap
! [ "$(cell_share "$col" "$row" "$(pixel $(($(cell_left "$col") + 2)) $(($(cell_top "$row") + 2)))")" = 1 ]
check "the pad enters a digit into the selected Cell" $?
tap 112 112  # leaving the Cell records the change, which enables undo
snap
with_digit=$(region_sum "$(board_region)")
button undo
snap
undone=$(region_sum "$(board_region)")
[ "$undone" != "$with_digit" ]
check "undo takes the digit back" $?
button redo
tap 112 112
snap
[ "$undone" != "$with_digit" ] && [ "$(region_sum "$(board_region)")" = "$with_digit" ]
check "redo brings it back" $?
menu extras 2  # Mark wrong values off again

# --- The keyboard ---------------------------------------------------------------------------
snap
read -r col row <<<"$(empty_cell)"
tap $(($(cell_left "$col") + 12)) $(($(cell_top "$row") + 12))
xdotool key 4
sleep 0.3
snap
! blank "$col" "$row"
check "a digit key enters its digit into the selected Cell" $?
moved=1
for arrow in Right Left Down Up; do
  xdotool key $arrow
  sleep 0.3
  snap
  [ "$(pixel $(($(cell_left "$col") + 2)) $(($(cell_top "$row") + 2)))" != "$selected" ] && { moved=0; break; }
done
check "an arrow key moves the selection on (by $arrow)" $moved
xdotool key ctrl+z
sleep 0.4
snap
blank "$col" "$row"
check "Ctrl+Z takes the digit out again" $?
xdotool key ctrl+y
sleep 0.4
snap
! blank "$col" "$row"
check "Ctrl+Y puts it back" $?

# --- The menus ------------------------------------------------------------------------------
menu new 1  # Easy
snap
givens=0
for c in 0 1 2 3 4 5 6 7 8; do
  for r in 0 1 2 3 4 5 6 7 8; do has "$(cell_share $c $r $given)" && givens=$((givens + 1)); done
done
[ "$givens" = 48 ]
check "New → Easy gives 48 givens (saw $givens)" $?
menu extras 4  # Show solution
snap
read -r col row <<<"$(for c in 0 1 2 3 5 6 7 8; do for r in 0 1 2 3 5 6 7 8; do
  has "$(cell_share $c $r $given)" || { echo "$c $r"; break 2; }; done; done)"
tap $(($(cell_left "$col") + 12)) $(($(cell_top "$row") + 12))
snap
digit_key=""
for key in 0 1 2 3 4 5 6 7 8; do
  [ "$(pixel $((25 * key + 12)) 248)" = "$selected" ] && digit_key=$key
done
tap $((25 * digit_key + 20)) 256
tap $((25 * digit_key + 20)) 256
sleep 2  # the sweep takes about 1.2 s
snap
[ "$(pixel 40 104)" = C0C0C0 ] && [ "$(pixel 200 104)" = C0C0C0 ]
solved=$?
check "two pad taps after Show solution finish the game with the banner" $solved
stopped=$(region_sum "$(clock_region)")
sleep 2.2
snap
[ "$solved" = 0 ] && [ "$(region_sum "$(clock_region)")" = "$stopped" ]
check "the clock stops on a solved game" $?

# --- Files ----------------------------------------------------------------------------------
menu new 2  # Medium
tap 20 14
snap
before_save=$(region_sum "$(board_region)")
menu extras 5  # Save Sudoku
xdotool type --delay 20 "$work/saved"
xdotool key Return
sleep 0.8
[ -s "$work/saved.kwr" ] && head -n 1 "$work/saved.kwr" | grep -qx KWADRATORIUM
check "Save writes the file with the .kwr extension added" $?
menu new 1
snap
other_game=$(region_sum "$(board_region)")
menu extras 6  # Load Sudoku
xdotool type --delay 20 "$work/saved.kwr"
xdotool key Return
sleep 0.8
snap
[ "$other_game" != "$before_save" ] && [ "$(region_sum "$(board_region)")" = "$before_save" ]
check "Load gives the saved Board back" $?
printf 'KWADRATORIUM\n1 2 3' >"$work/damaged.kwr"
menu extras 6
xdotool type --delay 20 "$work/damaged.kwr"
xdotool key Return
sleep 0.8
windows_with_box=$(windows)
xdotool key Return
sleep 0.6
snap
[ "$windows_with_box" = 2 ] && [ "$(windows)" = 1 ] &&
  [ "$(region_sum "$(board_region)")" = "$before_save" ]
check "a damaged file shows a message and leaves the game as it was" $?

# --- A second copy, the accelerator ---------------------------------------------------------
timeout 10 "$game" >/dev/null 2>&1
[ $? = 0 ] && kill -0 "$game_pid" 2>/dev/null
check "a second start ends with code 0 and the first keeps running" $?
snap
before_about=$(region_sum "$(board_region)")
xdotool key ctrl+a
sleep 0.6
snap
about=$(region_sum "$(board_region)")
[ "$about" != "$before_about" ]
check "Ctrl+A opens About" $?
xdotool mousemove "$(sx 218)" "$(sy 10)" click 1
sleep 0.6
snap
[ "$about" != "$before_about" ] && [ "$(region_sum "$(board_region)")" = "$before_about" ]
check "its done button closes it" $?

# --- Settings survive a restart -------------------------------------------------------------
menu extras 8  # Language/Sprache
tap 131 126    # Deutsch
tap 118 212    # OK
menu extras 7  # Skins
tap 187 104    # Nite
tap 118 248    # OK
menu new 5  # Exit / Ende
xdotool key Return  # Yes
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
exited=1
kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; exited=$?; }
kill "$game_pid" 2>/dev/null
game_pid=""
check "Exit → Yes ends the program with code 0" $exited
start_game
restarted=$?
snap
[ "$restarted" = 0 ] && [ "$(pixel 2 1)" = 000000 ] && [ "$(pixel 1 224)" = 000000 ]
check "after a restart the new skin (Nite) is in force" $?
[ "$(first_button)" != "$english_button" ]
check "after a restart the first button is relabelled for German" $?

echo "$failures failure(s)"
[ "$failures" = 0 ]
