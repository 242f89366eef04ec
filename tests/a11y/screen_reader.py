# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""The built game read and played over a real AT-SPI bus, as a screen reader would.

Run by screen_reader.sh inside its own display and D-Bus session: python3 screen_reader.py GAME TOOL WORK
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

game, tool, work = sys.argv[1:4]
failures = 0


def check(name, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + name, flush=True)
    if not ok:
        failures += 1
    return ok


events = []


def on_event(event):
    events.append(event)


def pump(seconds):
    """Handles what the bus delivers for the given time."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=8):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.02)
        found = condition()
        if found:
            return found
    return None


def fresh(obj):
    """The object as the game tells it now, not as the bus client remembers it."""
    obj.clear_cache()
    return obj


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def find(obj, role, name=None, depth=4):
    found = []
    for child in children(obj):
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            found.append(child)
        if depth > 1:
            found += find(child, role, name, depth - 1)
    return found


def has_state(obj, state):
    return fresh(obj).getState().contains(state)


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def is_cell(source, cell):
    return source is not None and source.getRole() == pyatspi.ROLE_TABLE_CELL and (
        source.getIndexInParent() == cell.getIndexInParent())


def event_after(start, kind, test):
    return next((e for e in events[start:] if e.type.startswith(kind) and test(e)), None)


# --- Start-up: the game on the bus ----------------------------------------------------------
pyatspi.Registry.registerEventListener(
    on_event, "object:property-change:accessible-name", "object:state-changed:focused",
    "object:state-changed:showing", "object:state-changed:checked",
    "object:state-changed:sensitive", "object:children-changed")
process = subprocess.Popen([game], stdout=subprocess.DEVNULL, stderr=open(work + "/game.log", "w"))


def frame_of_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kwadratorium":
            frames = find(app, pyatspi.ROLE_FRAME, "Kwadratorium", 1)
            if frames and find(frames[0], pyatspi.ROLE_TABLE, None, 1):
                return frames[0]
    return None


frame = wait_for(frame_of_game, 20)
if not check("the game's window is on the accessibility bus", frame is not None):
    process.kill()
    sys.exit(1)
try:
    table = find(frame, pyatspi.ROLE_TABLE, None, 1)[0]
    cells = children(table)
    check("the board is a table of 81 cells (saw %d)" % len(cells),
          len(cells) == 81 and all(c.getRole() == pyatspi.ROLE_TABLE_CELL for c in cells))
    grid = table.queryTable()
    check("the table has 9 rows and 9 columns", grid.nRows == 9 and grid.nColumns == 9)
    pad = {b.name: b for b in find(frame, pyatspi.ROLE_PUSH_BUTTON, None, 1)}
    check("the pad is nine buttons 1 to 9 that can be pressed",
          sorted(pad) == [str(d) for d in range(1, 10)] and
          all("Press" in [b.queryAction().getName(i) for i in range(b.queryAction().nActions)]
              for b in pad.values()))
    labels = find(frame, pyatspi.ROLE_LABEL, None, 1)
    clock = next((l for l in labels if re.fullmatch(r"\d\d:\d\d:\d\d", l.name)), None)
    check("the clock is a text that reads as hh:mm:ss", clock is not None)
    first_time = clock.name if clock else ""
    level = [l.name for l in labels if l is not clock]
    check("the level is a text (%s)" % level, level in (["Easy"], ["Medium"], ["Hard"], ["Expert"]))
    bar = find(frame, pyatspi.ROLE_TOOL_BAR, None, 2)
    bar_buttons = children(bar[0]) if bar else []
    check("the menu bar is four buttons New, Extras, Undo, Redo",
          [b.name for b in bar_buttons] == ["New", "Extras", "Undo", "Redo"])
    check("undo and redo are disabled at the start",
          len(bar_buttons) == 4 and not any(
              has_state(b, pyatspi.STATE_SENSITIVE) for b in bar_buttons[2:]) and
          has_state(bar_buttons[0], pyatspi.STATE_SENSITIVE))

    # --- The names agree with the board, as the game saves it --------------------------------
    saved = work + "/game.kwr"
    start = len(events)
    press(bar_buttons[1])  # Extras, through its press action
    menu = wait_for(lambda: event_after(start, "object:state-changed:showing", lambda e: (
        e.detail1 == 1 and e.source.getRole() in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU))))
    check("Extras pressed over the bus opens its menu", menu is not None)
    subprocess.run(["xdotool", "key", "Down", "Down", "Down", "Down", "Down", "Return"])
    dialog = wait_for(lambda: find(frame.parent, pyatspi.ROLE_DIALOG, None, 1))
    check("Save Sudoku opens the file dialog", dialog is not None)
    time.sleep(0.3)  # the dialog takes the keyboard once it is shown
    subprocess.run(["xdotool", "type", "--delay", "20", saved])
    subprocess.run(["xdotool", "key", "Return"])
    shown = wait_for(lambda: subprocess.run([tool, "show", saved], capture_output=True,
                                            text=True).stdout or None, 10)
    if not check("the game is saved", bool(shown)):
        sys.exit(1)
    lines = shown.splitlines()
    board = [line.split() for line in lines[1:10]]
    solution = [line for line in lines[11:20]]
    sel_col, sel_row = map(int, re.findall(r"\d+", lines[20]))

    def expected(row, col):
        token = board[row][col]
        place = "row %d, column %d, " % (row + 1, col + 1)
        if token == ".":
            return place + "empty", ""
        return place + token.lstrip("+"), "given" if token.isdigit() else "entered"

    wrong = [(r, c) for r in range(9) for c in range(9)
             if (fresh(grid.getAccessibleAt(r, c)).name,
                 grid.getAccessibleAt(r, c).description) != expected(r, c)]
    check("all 81 cell names and descriptions agree with the board (differ: %s)" % wrong[:5],
          not wrong)
    focused = [(r, c) for r in range(9) for c in range(9)
               if has_state(grid.getAccessibleAt(r, c), pyatspi.STATE_FOCUSED)]
    check("the selected cell is the one focused cell", focused == [(sel_row, sel_col)])
    check("the clock reads the time afresh", wait_for(
        lambda: fresh(clock).name != first_time, 3) is not None)

    # --- A pad press changes the selected cell and says so ------------------------------------
    # The first cell pressed is not the selected one, so focus has somewhere to move.
    open_cells = sorted((r, c) for r in range(9) for c in range(9) if board[r][c] == ".")
    open_cells.sort(key=lambda rc: rc == (sel_row, sel_col))
    row, col = open_cells[0]
    cell = grid.getAccessibleAt(row, col)
    start = len(events)
    press(cell)
    moved = wait_for(lambda: event_after(start, "object:state-changed:focused",
                                         lambda e: e.detail1 == 1 and is_cell(e.source, cell)))
    check("pressing a cell selects it and focus moves there", moved is not None and
          has_state(cell, pyatspi.STATE_FOCUSED))
    digit = solution[row][col]
    start = len(events)
    press(pad[digit])
    renamed = wait_for(lambda: event_after(start, "object:property-change:accessible-name",
                                           lambda e: is_cell(e.source, cell)))
    check("a pad press raises a name event for the selected cell", renamed is not None)
    check("its name is now the digit, entered", (fresh(cell).name, cell.description) ==
          ("row %d, column %d, %s" % (row + 1, col + 1, digit), "entered"))
    check("the pad key of its digit is checked, the others not",
          [has_state(pad[str(d)], pyatspi.STATE_CHECKED) for d in range(1, 10)] ==
          [str(d) == digit for d in range(1, 10)])

    # --- A digit key does what its pad key does, and says so too ------------------------------
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kwadratorium$",
                    "windowfocus", "--sync"])
    for expected_name in ("empty", digit):  # the same digit again takes it out, then back in
        start = len(events)
        subprocess.run(["xdotool", "key", digit])
        renamed = wait_for(lambda: event_after(start, "object:property-change:accessible-name",
                                               lambda e: is_cell(e.source, cell)))
        check("digit key %s: a name event, and the cell reads %r" % (digit, expected_name),
              renamed is not None and fresh(cell).name.endswith(", " + expected_name))

    # --- Played to the end without seeing it --------------------------------------------------
    start = len(events)
    for row, col in open_cells[1:]:
        cell = grid.getAccessibleAt(row, col)
        mark = len(events)
        press(cell)
        wait_for(lambda: event_after(mark, "object:state-changed:focused",
                                     lambda e: e.detail1 == 1 and is_cell(e.source, cell)))
        mark = len(events)
        press(pad[solution[row][col]])
        wait_for(lambda: event_after(mark, "object:property-change:accessible-name",
                                     lambda e: is_cell(e.source, cell)))

    # Told once as it shows, through the window's notification; then a text to read, not an
    # alert, which a screen reader would count as a dialog left open.
    def banner():
        return event_after(start, "object:state-changed:showing", lambda e: (
            e.detail1 == 1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION and
            "Sudoku solved" in e.source.name))
    announced = wait_for(banner)
    alerts = find(frame, pyatspi.ROLE_ALERT, None, 1)
    texts = find(frame, pyatspi.ROLE_LABEL, "Sudoku solved", 1)
    check("the solved banner is announced 'Sudoku solved' and left as a text, not an alert",
          announced is not None and not alerts and len(texts) == 1)
    check("the pad is disabled on the solved board",
          not any(has_state(b, pyatspi.STATE_SENSITIVE) for b in pad.values()))
    check("the clock raised no events (no flood of ticks)",
          clock is not None and not any(e.source == clock for e in events))
finally:
    process.kill()
    process.wait()

print("%d failure(s)" % failures)
sys.exit(1 if failures else 0)
