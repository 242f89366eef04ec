# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""What a blind player hears off the script: the routes a player takes by themselves (a game
loaded by typing its name, an undo away from the Cell, a new game at the same level, where-am-I
after the end, the menus by F10, an option, Info, an aid), in English and then in German, with what the
screen reader speaks read from its own log.

Run by orca_speech.sh inside its own display and D-Bus session:
python3 orca_routes.py GAME TOOL WORK
"""
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no compiled copy of the play it borrows from in the source tree
import orca_speech as o  # noqa: E402
from orca_speech import check, keys, read_board  # noqa: E402

WORDS = {
    "en": {"row": "row", "column": "column", "empty": "empty", "undo": "undo", "redo": "redo",
           "easy": "Easy", "medium": "Medium", "new game": "New game",
           "loaded": "Game loaded", "mark": "Mark double values", "on": "on", "off": "off",
           "insert": "Insert possible values", "solution": "Show solution", "cells": "Cells",
           "solved": "Sudoku solved", "info": "Info", "new": "New", "extras": "Extras"},
    "de": {"row": "Zeile", "column": "Spalte", "empty": "leer", "undo": "rückgängig",
           "redo": "wiederholt", "easy": "Leicht", "medium": "Mittel",
           "new game": "Neues Spiel", "loaded": "Spiel geladen",
           "mark": "Doppelte Werte kennzeichnen", "on": "an", "off": "aus",
           "insert": "Mögliche Werte eintragen", "solution": "Zeige Lösung", "cells": "Felder",
           "solved": "Sudoku gelöst", "info": "Info", "new": "Neu", "extras": "Extras"},
}


def said(heard, text):
    return any(text in h for h in heard)


def named_first(heard, name, item):
    """The pop-up's name said on its own, before its highlighted item."""
    names = [i for i, h in enumerate(heard) if h.rstrip(".") == name]
    items = [i for i, h in enumerate(heard) if item in h]
    return bool(names and items) and names[0] < items[0]


def where_am_i(speech):
    """Orca's where-am-I: the keypad's Enter in its desktop layout."""
    return speech.after(keys("KP_Enter"))


def cell(w, at, content=""):
    return f"{w['row']} {at[0] + 1}, {w['column']} {at[1] + 1}, {content}"


def save(speech, path):
    """Saves by keys through the file dialog, so the test knows the board."""
    def act():
        keys("ctrl+s")()
        time.sleep(1.5)  # the file dialog takes the keyboard once it is shown
        subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
        keys("Return")()
    return speech.after(act, settle=2, limit=20)


def open_cell_moves(board, at):
    """An arrow that moves from `at`, and where it goes."""
    order = [(r, c) for r in range(9) for c in range(9) if not board[r][c].isdigit()]
    i = order.index(at)
    return ("Right", order[i + 1]) if i + 1 < len(order) else ("Left", order[i - 1])


def routes(speech, lang, work):
    w = WORDS[lang]
    tag = f"[{lang}] "
    if lang != "en":  # a game to play, after the one solved
        speech.after(keys("ctrl+n", "Down", "Return"), settle=2)
    saved = os.path.join(work, f"routes-{lang}.kwr")
    save(speech, saved)
    board, solution, at = read_board(o.tool, saved)
    if not check(tag + "the game was saved by keys", len(board) == 9):
        return

    # Where-am-I on the board names the selected Cell.
    heard = where_am_i(speech)
    check(tag + "where-am-I names the selected Cell", said(heard, cell(w, at)), heard)

    # A digit into a Cell, an arrow away, then undo: the player hears what was taken back.
    if board[at[0]][at[1]].isdigit():
        speech.after(keys("Tab"))
        at = o.tab(board, at, 1)
    first = at
    digit = solution[first[0]][first[1]]
    speech.after(keys(digit))
    key, there = open_cell_moves(board, first)
    speech.after(keys(key))
    heard = speech.after(keys("ctrl+z"))
    check(tag + "undo away from the Cell says what it took back",
          said(heard, f"{w['undo']}: {cell(w, first, w['empty'])}"), heard)
    heard = speech.after(keys("ctrl+y"))
    check(tag + "redo says what it put back", said(heard, f"{w['redo']}: {cell(w, first, digit)}"),
          heard)
    heard = speech.after(keys("ctrl+z"))
    check(tag + "a second undo is heard again", said(heard, f"{w['undo']}: "), heard)

    # The menus by F10: each pop-up's name, then its first item, no frame after it opens or
    # between them; and the name again on the way back.
    heard = speech.after(keys("F10"))
    check(tag + "F10 opens the first menu: its name, its first item, and no frame",
          named_first(heard, w["new"], w["easy"]) and not said(heard, "frame"), heard)
    heard = speech.after(keys("Right"))
    check(tag + "Right goes on to Extras: its name, its first item, and no frame",
          named_first(heard, w["extras"], w["mark"]) and not said(heard, "frame"), heard)
    heard = speech.after(keys("Left"))
    check(tag + "Left goes back: the first menu's name again, and no frame",
          named_first(heard, w["new"], w["easy"]) and not said(heard, "frame"), heard)
    speech.after(keys("Right"))

    # An option says its new state (double values start marked).
    heard = speech.after(keys("Return"))
    check(tag + "Mark double values says it is off now", said(heard, f"{w['mark']} {w['off']}"),
          heard)
    heard = speech.after(keys("F10", "Right", "Return"))
    check(tag + "and on again", said(heard, f"{w['mark']} {w['on']}"), heard)

    # Info speaks its text as it opens; Return closes it and the Cell is spoken.
    heard = speech.after(keys("F10", "Right", "Up", "Return"))
    check(tag + "Info speaks its text", said(heard, "Version 1.0"), heard)
    heard = speech.after(keys("Return"))
    check(tag + "Return leaves Info; the Cell is spoken", said(heard, f"{w['row']} "), heard)

    # A new game at the same level, twice: each one is told.
    for time_ in ("first", "second"):
        heard = speech.after(keys("ctrl+n", "Down", "Return"), settle=2)
        check(tag + f"a new game at the same level is told ({time_} time)",
              said(heard, f"{w['new game']}, {w['medium']}"), heard)

    # Loaded by typing its name while the file dialog's completer pops up, then Return.
    def load():
        keys("ctrl+o")()
        # A slow build's file dialog gives the keyboard back to the game window once, about 2 s
        # after it opens (seen under the sanitizer build); keys typed before that go astray.
        time.sleep(4.0)
        subprocess.run(["xdotool", "type", "--delay", "60", saved], check=True)
        time.sleep(0.5)
        keys("Return")()
    heard = speech.after(load, settle=2, limit=20)
    check(tag + "a game loaded through the completer is told", said(heard, w["loaded"]), heard)
    heard = where_am_i(speech)
    check(tag + "after loading, where-am-I names the Cell", said(heard, cell(w, at)), heard)
    key, there = open_cell_moves(board, at)
    heard = speech.after(keys(key))
    check(tag + "after loading, an arrow is spoken", said(heard, cell(w, there)), heard)

    # An aid says what it did, and its undo how many Cells it took back.
    heard = speech.after(keys("F10", "Right", "Down", "Down", "Return"))
    check(tag + "Insert possible values says how many Cells it filled",
          said(heard, f"{w['insert']}: ") and said(heard, w["cells"]), heard)
    heard = speech.after(keys("ctrl+z"))
    check(tag + "its undo says how many Cells it took back",
          said(heard, f"{w['undo']}: ") and said(heard, w["cells"]), heard)

    # Show solution, then a digit out and back in ends the game; where-am-I still tells it is
    # solved, and no dialog is left behind.
    heard = speech.after(keys("F10", "Right", "Down", "Down", "Down", "Return"))
    check(tag + "Show solution says what it did", said(heard, f"{w['solution']}: "), heard)
    # Where the selection is now, as a player finds out.
    heard = where_am_i(speech)
    found = next((re.search(rf"{w['row']} (\d), {w['column']} (\d)", h) for h in heard
                  if re.search(rf"{w['row']} (\d), {w['column']} (\d)", h)), None)
    if not check(tag + "where-am-I names a Cell", found is not None, heard):
        return
    at = (int(found.group(1)) - 1, int(found.group(2)) - 1)
    if board[at[0]][at[1]].isdigit():  # a given: on to an open Cell
        speech.after(keys("Tab"))
        at = o.tab(board, at, 1)
    speech.after(keys("Delete"))
    heard = speech.after(keys(solution[at[0]][at[1]]), settle=2)
    check(tag + "the last digit: the game is solved, once",
          sum(h.count(w["solved"]) for h in heard) == 1, heard)
    heard = where_am_i(speech)
    check(tag + "where-am-I after the end tells it is solved",
          said(heard, w["solved"].split()[-1]), heard)
    heard = speech.after(keys("F10"))
    check(tag + "no dialog left behind by the banner", not said(heard, "dialog"), heard)
    speech.after(keys("Escape"))


def to_german(speech):
    heard = speech.after(keys("F10", "Right", "Up", "Up", "Return"))
    check("the Language dialog opens", said(heard, "Language/Sprache"), heard)
    speech.after(keys("shift+Tab"))
    speech.after(keys("space"))
    heard = speech.after(keys("Return"))
    check("Return takes German and leaves; the Cell is spoken in German", said(heard, "Zeile "),
          heard)


def main():
    o.set_up_reader()
    speech = o.Speech()
    reader = subprocess.Popen(["/usr/bin/python3", os.path.join(o.here, "orca_run.py"),
                               o.log_path, os.path.join(o.work, "prefs")],
                              stdout=open(os.path.join(o.work, "orca.out"), "w"),
                              stderr=subprocess.STDOUT)
    game_proc = None
    try:
        on = speech.after(lambda: None, settle=0.5, limit=60)
        if not check("the screen reader starts and speaks", "Screen reader on." in on, on):
            return 1
        game_log = open(os.path.join(o.work, "game.log"), "w")

        def start():
            nonlocal game_proc
            game_proc = subprocess.Popen([o.game], stdout=game_log, stderr=subprocess.STDOUT)
        heard = speech.after(start, settle=2, limit=30)
        check("start: the selected Cell is spoken", said(heard, "row 5, column 5, "), heard)
        o.focus_game()
        routes(speech, "en", o.work)
        to_german(speech)
        routes(speech, "de", o.work)
    finally:
        for proc in (game_proc, reader):
            if proc:
                proc.terminate()
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
    return o.failures


if __name__ == "__main__":
    sys.exit(1 if main() else 0)
