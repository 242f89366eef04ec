// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Every text the player sees, in German (language 0) and English (language 1), written once.
#include <string>

namespace kw {

enum class Text {
  Title,        // window title, message-box caption
  WindowClass,  // class name of the main window
  New,          // first menu-bar button
  Extras,       // second menu-bar button
  UnsupportedScreen,
  NotAnswering,  // another copy holds the single-instance lock but cannot be brought to the front
  ForeignLock,   // another user holds the single-instance lock or its folder, %1 its path
  ReallyExit,
  CannotOpenForWriting,
  WriteError,
  CannotOpen,
  NotValidFile,
  SolvedBanner,
  BannerBlankOut,
  FileFilter,       // label of the one file-dialog filter
  FilePattern,      // its pattern
  SaveThroughLink,  // the save dialog's question where the name leads through a link: %1 the
                    // file's name, %2 the folder it leads to
  LanguageCode,     // for the toolkit's own texts: standard buttons, file dialogs
  // What a screen reader says about the screen.
  Board,  // the table of Cells
  Row,    // a Cell's place, before its numbers: "row 5, column 3"
  Column,
  EmptyCell,   // a Cell's name when it holds nothing
  Candidates,  // before a pencil cell's candidates
  GivenCell,   // a Cell's description
  EnteredCell,
  DuplicateMark,  // a digit or candidate that clashes, while duplicates are marked
  WrongMark,      // a digit that differs from the solution, while wrong values are marked
  Undo,           // the image buttons of the menu bar
  Redo,
  // Why a text is not a puzzle to play (the clipboard, the tool). %1 and %2 stand for numbers.
  ClipboardNoSudoku,
  NoUniqueSudoku,
  PuzzleTooLong,
  TextInGrid,
  LineCells,
  CellCount,
  DuplicateInRow,
  DuplicateInColumn,
  DuplicateInBox,
  NoSolution,
  SeveralSolutions,
  TableRows,
  TableRowCells,
  PageCells,
  StrayCharacter,
  ClipboardNoAnswer,  // the program that holds the clipboard sends nothing in time
  PastedPuzzle,       // what a screen reader says of a new puzzle from the clipboard
  PuzzleCopied,
  // What a screen reader tells of a change: a new board, an undo or redo and what it changed, an
  // option's new state, and a solved game in a Cell's description. %1 stands for a number.
  NewsNewGame,
  NewsGameLoaded,
  NewsUndo,
  NewsRedo,
  NewsCells,
  NewsNothing,
  OptionOn,
  OptionOff,
  SolvedCell,
  Count,  // the number of texts, not a text
};

const std::string& TextOf(Text id, int language);
// The text with %1 and %2 replaced by the numbers.
std::string TextOf(Text id, int language, int first, int second = 0);
// "     Easy" and its kin for the four levels of resources/levels.h. Any other clue count comes
// only from the stored settings, and a new game may then keep a clue or two more than asked, so the
// label states the givens on the board instead.
std::string DifficultyLabel(int clueCount, int givens, int language);

}  // namespace kw
