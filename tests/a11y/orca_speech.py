# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""What a blind player hears: the built game played by keys alone while the screen reader runs,
and what the reader speaks, read from its own log.

Run by orca_speech.sh inside its own display and D-Bus session:
python3 orca_speech.py GAME TOOL WORK
"""
import json
import os
import re
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
game, tool, work = sys.argv[1:4]
log_path = os.path.join(work, "orca.log")
failures = 0


def check(name, ok, heard=None):
    global failures
    print(("ok   " if ok else "FAIL ") + name + ("" if ok or heard is None else f": heard {heard}"),
          flush=True)
    if not ok:
        failures += 1
    return ok


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def set_up_reader():
    """Speech goes nowhere (no sound card here) and the reader speaks no key it hears typed, so
    the log holds only what the game makes it say."""
    home = os.environ["HOME"]
    config = os.environ["XDG_CONFIG_HOME"]
    system = open("/etc/speech-dispatcher/speechd.conf").read()
    write(os.path.join(config, "speech-dispatcher", "speechd.conf"),
          system + '\nAudioOutputMethod "libao"\n')
    write(os.path.join(home, ".libao"), "default_driver=null\n")
    quiet = {
        "enableKeyEcho": False, "enableAlphabeticKeys": False, "enableNumericKeys": False,
        "enablePunctuationKeys": False, "enableModifierKeys": False,
        "enableFunctionKeys": False, "enableActionKeys": False,
        "enableNavigationKeys": False, "enableDiacriticalKeys": False,
        "enableEchoByCharacter": False, "enableEchoByWord": False,
        "enableEchoBySentence": False, "readFullRowInGUITable": False,
        "enableSound": False, "enableBraille": False,
    }
    profile = dict(quiet, profile=["Default", "default"])
    settings = {"general": profile, "profiles": {"default": profile},
                "pronunciations": {}, "keybindings": {}}
    write(os.path.join(work, "prefs", "user-settings.conf"), json.dumps(settings))


class Speech:
    """The reader's log, read as it grows."""

    def __init__(self):
        self.offset = 0

    def new_lines(self):
        try:
            with open(log_path, errors="replace") as f:
                f.seek(self.offset)
                text = f.read()
        except FileNotFoundError:
            return []
        end = text.rfind("\n") + 1
        self.offset += len(text[:end].encode("utf-8", errors="replace"))
        return text[:end].splitlines()

    def utterances(self, lines):
        said = []
        for line in lines:
            m = re.search(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*(?:\{.*\})?\s*$", line)
            if m:
                said.append(m.group(1).strip())
        return [s for s in said if s]

    def skip(self):
        self.new_lines()

    def after(self, action, settle=1.2, limit=10):
        """Runs the action and returns what was spoken until the reader was quiet for `settle` s."""
        self.skip()
        action()
        heard = []
        start = last = time.monotonic()
        while time.monotonic() - start < limit:
            lines = self.new_lines()
            if lines:
                last = time.monotonic()
                heard += self.utterances(lines)
            elif heard and time.monotonic() - last > settle:
                break
            elif not heard and time.monotonic() - start > settle + 2:
                break
            time.sleep(0.05)
        return heard


def keys(*names):
    return lambda: subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)


def focus_game():
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Kwadratorium$",
                    "windowactivate", "--sync"], capture_output=True)


def read_board(tool, saved):
    """The saved game as the tool shows it: board tokens, solution rows, selection."""
    shown = subprocess.run([tool, "show", saved], capture_output=True, text=True).stdout
    lines = shown.splitlines()
    board = [line.split() for line in lines[1:10]]
    solution = [line.strip() for line in lines[11:20]]
    col, row = map(int, re.findall(r"\d+", lines[20]))
    return board, solution, (row, col)


MOVES = {"Left": (0, -1), "Right": (0, 1), "Up": (-1, 0), "Down": (1, 0)}


def move(board, at, key):
    """Where an arrow takes the selection: over givens to the next open Cell that way and at the
    line's end on into the next line, as reading goes on (Right and Left row by row, Down and Up
    column by column); past the first and the last open Cell nowhere."""
    (r, c), (dr, dc) = at, MOVES[key]
    by_columns = dr != 0
    order = [(i % 9, i // 9) if by_columns else (i // 9, i % 9) for i in range(81)]
    i = order.index(at) + (dr or dc)
    while 0 <= i < 81:
        rr, cc = order[i]
        if not board[rr][cc].isdigit():
            return (rr, cc)
        i += dr or dc
    return at


def path(board, start, goal):
    """The arrows that take the selection from start to goal, found breadth first."""
    seen, queue = {start: []}, [start]
    for at in queue:
        if at == goal:
            return seen[at]
        for key in MOVES:
            nxt = move(board, at, key)
            if nxt not in seen:
                seen[nxt] = seen[at] + [key]
                queue.append(nxt)
    return None


def tab(board, at, step):
    """Where Tab (step 1) or Shift+Tab (step -1) takes the selection: the next open Cell in
    reading order, round from the last to the first."""
    i = at[0] * 9 + at[1]
    for k in range(1, 81):
        j = (i + step * k) % 81
        if not board[j // 9][j % 9].isdigit():
            return (j // 9, j % 9)
    return at


def tabs(board, start, goal):
    """The Tabs that take the selection from start to goal."""
    route, at = [], start
    while at != goal:
        at = tab(board, at, 1)
        route.append("Tab")
    return route


def heard_starts(heard, prefix):
    return any(h.startswith(prefix) for h in heard)


def cell_name(at, content):
    return f"row {at[0] + 1}, column {at[1] + 1}, {content}"


def paste_from_a_web_page(speech):
    """What is heard of Ctrl+V while another program offers what Chromium copied from a grid."""
    captured = os.path.join(here, "..", "storage", "clipboard", "chromium")
    ready = os.path.join(work, "owner")
    owner = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "..", "e2e",
                                                               "clipboard_owner.py"),
                              ready, "offer", os.path.join(captured, "div-grid.txt"),
                              os.path.join(captured, "div-grid.html")])
    try:
        for _ in range(100):
            if os.path.exists(ready):
                break
            time.sleep(0.05)
        return speech.after(keys("ctrl+v"), settle=2)
    finally:
        owner.terminate()
        owner.wait(5)


def play(speech, tool):
    game_log = open(os.path.join(work, "game.log"), "w")
    game_proc = None

    def start():
        nonlocal game_proc
        game_proc = subprocess.Popen([game], stdout=game_log, stderr=subprocess.STDOUT)

    try:
        heard = speech.after(start, settle=2, limit=30)
        if not check("start: the selected centre Cell is spoken with its place",
                     heard_starts(heard, "row 5, column 5, "), heard):
            # Whether the game got as far as its window, for a failure seen only now and then.
            status = game_proc.poll()
            print("     the game " + ("is running" if status is None else f"ended with {status}"),
                  flush=True)
        focus_game()

        # Saved by keys through the file dialog, so the test knows the board; focus comes back.
        # Some arrow always leaves the centre; should none, the test deals again, as a player
        # would, and fails below after ten deals.
        for deal in range(10):
            saved = os.path.join(work, f"game-{deal}.kwr")

            def save():
                keys("ctrl+s")()
                time.sleep(1.5)  # the file dialog takes the keyboard once it is shown
                subprocess.run(["xdotool", "type", "--delay", "20", saved], check=True)
                keys("Return")()
            heard = speech.after(save, settle=2, limit=20)
            check("after the file dialog the selected Cell is spoken again",
                  heard_starts(heard, "row 5, column 5, "), heard)
            board, solution, at = read_board(tool, saved)
            if not check("the game was saved by keys", len(board) == 9 and len(solution) == 9):
                return
            key, goal = next(((k, move(board, at, k)) for k in MOVES
                              if move(board, at, k) != at), (None, at))
            if key:
                break
            speech.after(keys("ctrl+n", "Down", "Return"), settle=2)  # Medium again
        if not check("a deal where an arrow can leave the centre", key is not None):
            return

        # An arrow onto an open Cell: its place and its content.
        heard = speech.after(keys(key))
        check(f"{key}: the Cell moved to is spoken with its place",
              heard_starts(heard, cell_name(goal, "empty")), heard)
        at = goal
        right = solution[at[0]][at[1]]
        heard = speech.after(keys(right))
        check(f"the right digit {right} typed is spoken", heard == [right + "."] or
              heard == [right], heard)
        heard = speech.after(keys(right))
        check("the same digit again takes it out: 'empty'", heard_starts(heard, "empty"), heard)
        a, b = sorted(d for d in "123456789" if d != right)[:2]
        speech.after(keys(a))
        heard = speech.after(keys(b))
        check(f"a second digit makes candidates: 'candidates {a} {b}'",
              heard_starts(heard, f"candidates {a} {b}"), heard)
        heard = speech.after(keys("Delete"))
        check("Delete empties the Cell: 'empty'", heard_starts(heard, "empty"), heard)

        # Tab and Shift+Tab: the next open Cell in reading order, and back.
        heard = speech.after(keys("Tab"))
        check("Tab: the next open Cell in reading order is spoken with its place",
              heard_starts(heard, cell_name(tab(board, at, 1), "")), heard)
        heard = speech.after(keys("shift+Tab"))
        check("Shift+Tab goes back to the Cell before", heard_starts(heard, cell_name(at, "empty")),
              heard)

        # Undo and redo: a digit here, a move, a digit there; undo goes back here, redo there.
        first = at
        speech.after(keys(right))
        key, goal = next(((k, move(board, at, k)) for k in MOVES if move(board, at, k) != at),
                         (None, at))
        speech.after(keys(key))
        at = goal
        there = solution[at[0]][at[1]]
        speech.after(keys(there))
        heard = speech.after(keys("ctrl+z"))
        check("undo returns to the Cell before, with its digit",
              heard_starts(heard, cell_name(first, right)), heard)
        heard = speech.after(keys("ctrl+y"))
        check("redo comes back with the digit after", heard_starts(heard, cell_name(at, there)),
              heard)
        filled = {first}

        # The Extras menu by keys alone: F10, Right, Down, Return.
        heard = speech.after(keys("F10"))
        check("F10 opens New with its first item spoken", "Easy." in heard, heard)
        heard = speech.after(keys("Right"))
        check("Right goes on to Extras, its first item spoken",
              heard_starts(heard, "Mark double values"), heard)
        heard = speech.after(keys("Down"))
        check("Down: 'Mark wrong values'", heard_starts(heard, "Mark wrong values"), heard)
        heard = speech.after(keys("Return"))
        check("the choice made, focus is back on the Cell", heard_starts(heard, cell_name(at, "")),
              heard)
        speech.after(keys(there))  # out again
        wrong = next(d for d in "987654321" if d != there)
        heard = speech.after(keys(wrong))
        check(f"a wrong {wrong} is spoken as wrong",
              heard_starts(heard, wrong) and any("wrong" in h for h in heard), heard)
        speech.after(keys("Delete"))

        # An arrow that finds no Cell that way says nothing.
        edge = next((k for k in MOVES if move(board, at, k) == at), None)
        if edge:
            heard = speech.after(keys(edge))
            check(f"{edge} at the edge says nothing", heard == [], heard)

        # About by its key, left with Escape.
        heard = speech.after(keys("ctrl+a"))
        check("Ctrl+A: the About dialog and its focused button",
              heard_starts(heard, "About Kwadratorium dialog") and
              any(h.startswith("ok push button") for h in heard), heard)
        heard = speech.after(keys("Escape"))
        check("Escape leaves About; the Cell is spoken", heard_starts(heard, cell_name(at, "")),
              heard)

        # Info from the bottom of Extras, left by the window's close request, as Alt+F4 sends it.
        heard = speech.after(keys("F10", "Right", "Up", "Return"))
        check("Info opens with its OK focused", any(h.startswith("Info dialog") for h in heard)
              and any(h.startswith("OK push button") for h in heard), heard)
        heard = speech.after(keys("alt+F4"))
        check("Alt+F4 leaves Info as OK does; the Cell is spoken",
              heard_starts(heard, cell_name(at, "")), heard)

        # Played to the end by keys, a Cell at a time; the last one finishes the game.
        todo = [(r, c) for r in range(9) for c in range(9)
                if not board[r][c].isdigit() and (r, c) not in filled]
        for goal in todo:
            # By arrows, or by Tab where no arrow reaches the Cell.
            route = path(board, at, goal)
            if route is None:
                route = tabs(board, at, goal)
            at = goal
            last = goal == todo[-1]
            heard = speech.after(keys(*route, solution[goal[0]][goal[1]]),
                                 settle=2 if last else 0.5)
        check("the last right digit: 'Sudoku solved', once",
              sum(h.count("Sudoku solved") for h in heard) == 1, heard)

        # The language by keys: the dialog, its radio buttons, then German.
        heard = speech.after(keys("F10", "Right", "Up", "Up"))
        check("Up from the top of Extras reaches Language/Sprache",
              heard and heard[-1].startswith("Language/Sprache"), heard)
        heard = speech.after(keys("Return"))
        check("Return opens the Language dialog, focus on OK",
              any(h.startswith("Language/Sprache dialog") for h in heard) and
              any(h.startswith("OK push button") for h in heard), heard)
        heard = speech.after(keys("shift+Tab"))
        check("Shift+Tab reaches the radio button Deutsch",
              heard_starts(heard, "Deutsch") and any("radio button" in h for h in heard), heard)
        speech.after(keys("space"))
        heard = speech.after(keys("Escape"))
        check("Escape closes it, and the Cell is spoken in German",
              heard_starts(heard, "Zeile "), heard)

        # A new game by Ctrl+N: the level chosen, other than the one played, is spoken once the
        # game is there.
        heard = speech.after(keys("ctrl+n"))
        check("Ctrl+N opens New with its first item spoken", "Leicht." in heard, heard)
        heard = speech.after(keys("Return"), settle=2)
        check("the new game tells its level", any("Leicht" in h for h in heard), heard)

        # The puzzle copied, then one from a web page pasted, as a browser offers it.
        heard = speech.after(keys("ctrl+c"))
        check("Ctrl+C says the puzzle was copied", "Sudoku kopiert" in " ".join(heard), heard)
        pasted = paste_from_a_web_page(speech)
        check("Ctrl+V tells of the new puzzle and its givens",
              any("Neues Sudoku aus der Zwischenablage, 30 Vorgaben" in h for h in pasted), pasted)
    finally:
        if game_proc:
            game_proc.terminate()
            try:
                game_proc.wait(5)
            except subprocess.TimeoutExpired:
                game_proc.kill()


def main():
    set_up_reader()
    speech = Speech()
    reader = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "orca_run.py"), log_path,
                               os.path.join(work, "prefs")],
                              stdout=open(os.path.join(work, "orca.out"), "w"),
                              stderr=subprocess.STDOUT)
    try:
        on = speech.after(lambda: None, settle=0.5, limit=60)
        if not check("the screen reader starts and speaks", "Screen reader on." in on, on):
            return 1
        play(speech, tool)
    finally:
        reader.terminate()
        try:
            reader.wait(5)
        except subprocess.TimeoutExpired:
            reader.kill()
    return failures


if __name__ == "__main__":
    sys.exit(1 if main() else 0)
