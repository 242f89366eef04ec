// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A puzzle as text, the way players pass puzzles around: 81 characters with '.', '0', '*' or '_'
// for an empty square, alone or after a label on its line ("Puzzle: ..."); the same over 9 lines;
// a grid drawn with '|', '-' and '+'; 9 lines of 9 fields split by tabs or commas, as spreadsheets
// copy them (an empty field is an empty square); any of these with text lines before or after.
// Of several lines of 81, the first is the puzzle; a second that keeps all its givens is the board
// it was copied from. Written as two such lines: the givens, then the board.
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/units.h"
#include "storage/saved_game.h"

namespace kw {

struct GameState;

// Longer text is refused unread: a puzzle drawn in the widest form takes well under a kilobyte.
constexpr size_t kPuzzleTextLimit = 65536;
// A web page's markup carries a style with every square: a grid takes some ten kilobytes, a
// whole page selected some hundred.
constexpr size_t kPuzzleHtmlLimit = 1 << 19;

// The first problem found, in the order they are checked.
enum class PuzzleProblem : uint8_t {
  kNone,
  // Not a Sudoku at all.
  kTooLong,         // where: the limit
  kTextInGrid,      // where: the line
  kLineCells,       // where: the line, count: its cells (a grid of nine lines)
  kCellCount,       // count: the cells found
  kTableRows,       // count: the rows of the table nearest to a grid (a web page)
  kTableRowCells,   // where: the row, count: its cells (a table of nine rows)
  kPageCells,       // count: the squares of a web page
  kStrayCharacter,  // where: the line, count: the column of a character that spoils a puzzle
  // A Sudoku, but not one with exactly one solution.
  kDuplicateInRow,  // where: the row, count: the digit
  kDuplicateInColumn,
  kDuplicateInBox,
  kNoSolution,
  kSeveralSolutions,
};

struct PuzzleRead {
  PuzzleProblem problem = PuzzleProblem::kNone;
  int where = 0;  // from 1
  int count = 0;
  Digits givens{};    // row by row, once the form was read
  Digits entered{};   // digits of the board it was copied from, on squares without a given
  Digits solution{};  // the solution, when there is exactly one
};

// The form alone, neither checked nor solved: the givens, or a problem before kDuplicateInRow.
PuzzleRead ReadPuzzleForm(std::string_view text);
// Reads, checks and solves: problem kNone means givens and solution are a puzzle to play.
PuzzleRead ReadPuzzle(std::string_view text);
// The clipboard's two forms: the text, and where that holds no puzzle, the web page's markup
// (empty when none). A refusal tells of the form that came nearest to a puzzle.
struct ClipboardForms {
  std::string_view text, html;
  bool textTooLong = false, htmlTooLong = false;  // refused from their size, unread
};
PuzzleRead ReadClipboardPuzzle(const ClipboardForms& forms);
// The puzzles of a text: one per line (blank lines and lines that begin with '#' left out) when
// two or more lines each hold one in a line of its own, otherwise the whole text as one.
std::vector<std::string_view> SplitPuzzles(std::string_view text);
// A line as SplitPuzzles sees it, taken in pieces as they come, so that a line too long to keep
// is placed all the same. Fed with ScanLine, the line end left out.
struct LineScan {
  size_t length = 0;  // characters so far
  char last = 0;
  bool comment = false, text = false;  // text: a character that is neither a cell nor a rule
  size_t cells = 0;
  size_t run = 0, runAt = 0;  // the run of cells going on, and where it began
  bool afterLabel = false;    // it begins the line or follows a blank or ':'
  bool leading = true;        // only rules so far
  bool firstRun = false;      // the run right after them
  size_t ownAt = std::string_view::npos, labelledAt = std::string_view::npos;
};
void ScanLine(LineScan& scan, std::string_view piece);
// Where the line's puzzle in a line of its own begins, npos when it holds none.
size_t PuzzleAt(const LineScan& scan);
enum class LinePlace : uint8_t { kLeftOut, kOwnPuzzle, kOther };
LinePlace PlaceOf(const LineScan& scan);
// Whether a text with this many lines that hold a puzzle of their own is a list, one a line.
constexpr bool IsPuzzleList(int ownLines) {
  return ownLines >= 2;
}
// The problem in a few words ("row 3 has two 7s"), empty for kNone.
std::string ProblemText(const PuzzleRead& read, int language);
// What the game says about a clipboard it cannot play: which of the two, and where it stopped.
std::string ClipboardMessage(const PuzzleRead& read, int language);

// 81 characters, '.' for 0.
std::string PuzzleLine(const Digits& digits);
// The givens, and the board with every digit in it (entered ones too), row by row.
Digits GivensOf(const GameState& g);
Digits DigitsOf(const GameState& g);
// What Copy puts out: the givens line and the board line.
std::string CopyText(const GameState& g);
// A puzzle read without problems as a game to put in play: its givens, its solution, the digits
// entered on the board it was copied from, the selection at the centre.
SavedGame SavedGameOf(const PuzzleRead& read);

}  // namespace kw
