// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/puzzle_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/game_state.h"
#include "model/settings.h"
#include "storage/puzzle_html.h"
#include "tests/storage/clipboard_fixture.h"

namespace kw {
namespace {

// A puzzle with exactly one solution, as 81 characters, and that solution.
constexpr const char* kPuzzle =
    "207000008090000060000265900900080001006507400000439000480090000630800010100300084";
// Both strings run row by row, so the cell in row r and column c, counted from 0, is at r * 9 + c.
// Each non-zero character of kPuzzle stands at the same index here, which the tests rely on when
// they change a given or compare a board: index 0 is the given 2 in both, index 1 is a '0' in the
// puzzle and a 6 here.
constexpr const char* kSolution =
    "267943158594178362318265947943682571826517493751439826482791635635824719179356284";

// Swaps each '0' for the given character. The form with '.' is also the one PuzzleLine writes, so
// WithEmpty('.') serves below both as input and as the expected reading, whichever sign for an
// empty cell the input used.
std::string WithEmpty(char empty) {
  std::string s = kPuzzle;
  for (char& c : s) c = c == '0' ? empty : c;
  return s;
}

// The puzzle over nine lines, each row drawn with rules as a grid when framed.
std::string NineLines(bool framed) {
  // Several tests cut into this text by offset, so its layout must stay as it is: unframed, a line
  // is nine cells of two characters and a line end, 19 in all. Line n therefore starts at 19 * (n
  // - 1), and its cell c, counted from 0, lies 2 * c further on.
  std::string text;
  const std::string p = WithEmpty('.');
  for (int r = 0; r < 9; ++r) {
    // A rule goes above rows 0, 3 and 6; the fourth one, below row 8, is added by the return.
    if (framed && r % 3 == 0) text += "+-------+-------+-------+\n";
    for (int c = 0; c < 9; ++c) {
      if (framed && c % 3 == 0) text += "| ";
      text += p[r * 9 + c];
      // The blank follows the ninth cell too, so an unframed line ends in a blank before its line
      // end, and a cell can be cut or added together with its blank without joining its
      // neighbours.
      text += ' ';
    }
    text += framed ? "|\n" : "\n";
  }
  return framed ? text + "+-------+-------+-------+\n" : text;
}

// Each form must give the same givens and the same solution, so a reading that merely succeeds is
// not enough. What stands around the puzzle, even a second run of 81 digits on the same line, must
// leave no trace in the result.
TEST(PuzzleText, ReadsTheCommonForms) {
  // The last case sits exactly on the limit: 81 cells, one line end and kPuzzleTextLimit - 82
  // blanks add up to kPuzzleTextLimit characters. The "huge" case of the next test is one
  // character longer and is refused.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"zeros", kPuzzle},
      {"dots", WithEmpty('.')},
      {"stars", WithEmpty('*')},
      {"underscores", WithEmpty('_')},
      {"line end and blanks", "  " + WithEmpty('.') + "  \r\n\n"},
      {"nine lines", NineLines(false)},
      {"grid", NineLines(true)},
      {"text before and after", "Sudoku of the day (hard):\n" + NineLines(true) + "Good luck!\n"},
      {"one line with more after a blank", std::string(kPuzzle) + " " + kSolution + " 17"},
      {"one line with more after a tab", std::string(kPuzzle) + "\t" + kSolution},
      {"one line indented, with more after", "\t| " + std::string(kPuzzle) + " " + kSolution},
      {"as long as a text may be",
       std::string(kPuzzle) + "\n" + std::string(kPuzzleTextLimit - 82, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzle(c.text);
    // ASSERT ends the whole test at the first form that is refused, since givens and solution are
    // worth comparing only after a successful reading. The problem's text is printed to tell why.
    ASSERT_EQ(read.problem, PuzzleProblem::kNone) << ProblemText(read, kLanguageEnglish);
    EXPECT_EQ(PuzzleLine(read.givens), WithEmpty('.'));
    EXPECT_EQ(PuzzleLine(read.solution), kSolution);
  }
}

// Each input must give one particular problem with its numbers, not just any refusal. The faulty
// boards are built so that the expected answer also shows which check speaks first where an input
// breaks more than one rule.
TEST(PuzzleText, RefusesWhatIsNoPuzzleToPlayAndSaysWhy) {
  std::string duplicateInBox = kPuzzle;
  // This overwrites the given 9. Neither row 2 nor column 2 has another 2, so the box is the one
  // unit with a duplicate.
  duplicateInBox[10] = '2';  // r2c2: box 1 has the 2 of r1c1
  std::string duplicateInColumn = kPuzzle;
  // Index 72 starts row 9, and 4 more is column 5. Row 9 and the box hold no other 6, so the
  // column alone is at fault.
  duplicateInColumn[72 + 4] = '6';  // r9c5: column 5 has the 6 of r3c5
  std::string lastColumn(81, '.'), lastBox(81, '.');
  // Indices 8 and 17 also share box 3, so this board has the 4 twice in a column and twice in a
  // box. The expected answer is the column: it is reported ahead of the box. In the same way "77"
  // at the start and "33" in row 9 share a box and are told as rows.
  lastColumn[8] = lastColumn[17] = '4';  // r1c9 and r2c9
  // Index 60 is 6 * 9 + 6 and index 70 is 7 * 9 + 7, so the two 5s meet in box 9 alone.
  lastBox[60] = lastBox[70] = '5';       // r7c7 and r8c8: neither row nor column
  // Row 1 holds 1 to 8 and an empty last cell. No digit stands twice anywhere, so the board passes
  // the duplicate checks and it takes solving to refuse it.
  std::string noSolution = "12345678" + std::string(73, '0');
  noSolution[17] = '9';  // r2c9: r1c9 can only be a 9, which its column has
  std::string lineShort = NineLines(false);
  lineShort.erase((lineShort.find('\n') + 1) * 3, 2);  // line 4 loses a cell
  std::string lineLong = NineLines(false);
  lineLong.insert((lineLong.find('\n') + 1) * 3, "5 ");  // line 4 gains one
  std::string drawnShort = NineLines(true);  // the grid drawn with rules, its fourth row short
  drawnShort.erase(drawnShort.find("| 9 ") + 2, 2);
  std::string windowsLines;  // line ends as a Windows clipboard gives them
  // The carriage returns must change neither the line number nor the cell count, so the expected
  // answer is the same as for lineShort itself.
  for (const char c : lineShort)
    windowsLines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // What where and count mean depends on the problem: line and cells found for kLineCells, unit
  // and digit for a duplicate, the limit in where for kTooLong, cells found in count for
  // kCellCount. A count of 0 there gives the short message without numbers. A null message is not
  // compared. The binary case passes its length of 7 because a string built from the bare literal
  // would end at the NUL byte. "200" + (kPuzzle + 3) drops the given 7 of r1c3 and leaves the
  // other givens in place.
  const struct {
    const char* name;
    std::string text;
    PuzzleProblem problem;
    int where, count;
    const char* english;
    const char* german;
  } cases[] = {
      {"empty", "", PuzzleProblem::kCellCount, 0, 0, "The clipboard holds no Sudoku.",
       "Die Zwischenablage enthält kein Sudoku."},
      {"80 digits", std::string(kPuzzle, 80), PuzzleProblem::kCellCount, 0, 80,
       "The clipboard holds no Sudoku: 80 cells, 81 needed.",
       "Die Zwischenablage enthält kein Sudoku: 80 Felder, 81 nötig."},
      {"82 digits", std::string(kPuzzle) + "1", PuzzleProblem::kCellCount, 0, 82,
       "The clipboard holds no Sudoku: 82 cells, 81 needed.", nullptr},
      {"a line of the grid short", lineShort, PuzzleProblem::kLineCells, 4, 8,
       "The clipboard holds no Sudoku: line 4 has 8 cells, 9 needed.",
       "Die Zwischenablage enthält kein Sudoku: Textzeile 4 hat 8 Felder, 9 nötig."},
      {"a line of the grid long", lineLong, PuzzleProblem::kLineCells, 4, 10,
       "The clipboard holds no Sudoku: line 4 has 10 cells, 9 needed.", nullptr},
      {"a row of a drawn grid short: the rules are no lines of cells", drawnShort,
       PuzzleProblem::kLineCells, 4, 8,
       "The clipboard holds no Sudoku: line 4 has 8 cells, 9 needed.", nullptr},
      {"a line short, Windows line ends", windowsLines, PuzzleProblem::kLineCells, 4, 8,
       "The clipboard holds no Sudoku: line 4 has 8 cells, 9 needed.", nullptr},
      {"text inside the grid", NineLines(false) + "x\n123\n", PuzzleProblem::kTextInGrid, 10, 0,
       "The clipboard holds no Sudoku: line 10 is not part of the grid.", nullptr},
      {"huge", std::string(kPuzzleTextLimit + 1, '1'), PuzzleProblem::kTooLong, 65536, 0,
       "The clipboard holds no Sudoku: more than 65536 characters.", nullptr},
      {"binary",
       std::string("\x7f"
                   "ELF\0\x01\x02",
                   7) +
           std::string(200, '\xff') + kPuzzle,
       PuzzleProblem::kCellCount, 0, 0, "The clipboard holds no Sudoku.", nullptr},
      {"prose", "Call me Ishmael. Some years ago, never mind how long precisely, 1851.",
       PuzzleProblem::kCellCount, 0, 0, "The clipboard holds no Sudoku.", nullptr},
      {"a digit twice in a row", "77" + std::string(79, '.'), PuzzleProblem::kDuplicateInRow, 1, 7,
       "No Sudoku with exactly one solution: row 1 has two 7s.",
       "Kein Sudoku mit genau einer Lösung: Zeile 1 enthält die 7 zweimal."},
      {"a digit twice in a column", duplicateInColumn, PuzzleProblem::kDuplicateInColumn, 5, 6,
       "No Sudoku with exactly one solution: column 5 has two 6s.", nullptr},
      {"a digit twice in a box", duplicateInBox, PuzzleProblem::kDuplicateInBox, 1, 2,
       "No Sudoku with exactly one solution: box 1 has two 2s.", nullptr},
      // The last line of each kind.
      {"a digit twice in row 9", std::string(72, '.') + "33" + std::string(7, '.'),
       PuzzleProblem::kDuplicateInRow, 9, 3,
       "No Sudoku with exactly one solution: row 9 has two 3s.", nullptr},
      {"a digit twice in column 9", lastColumn, PuzzleProblem::kDuplicateInColumn, 9, 4,
       "No Sudoku with exactly one solution: column 9 has two 4s.", nullptr},
      {"a digit twice in box 9", lastBox, PuzzleProblem::kDuplicateInBox, 9, 5,
       "No Sudoku with exactly one solution: box 9 has two 5s.",
       "Kein Sudoku mit genau einer Lösung: Block 9 enthält die 5 zweimal."},
      {"no solution", noSolution, PuzzleProblem::kNoSolution, 0, 0,
       "No Sudoku with exactly one solution: no solution.",
       "Kein Sudoku mit genau einer Lösung: keine Lösung."},
      {"several solutions", std::string(81, '.'), PuzzleProblem::kSeveralSolutions, 0, 0,
       "No Sudoku with exactly one solution: more than one solution.", nullptr},
      {"one given short of unique", "200" + std::string(kPuzzle + 3),
       PuzzleProblem::kSeveralSolutions, 0, 0, nullptr, nullptr},
  };
  // EXPECT instead of ASSERT, so one wrong field hides neither the others nor the cases after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzle(c.text);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.where, c.where);
    EXPECT_EQ(read.count, c.count);
    // Not even one of several solutions: a caller could take it for the puzzle's.
    EXPECT_EQ(read.solution, Digits{});
    // Both languages are made from the same reading: the text is chosen when the message is asked
    // for, not while the puzzle is read.
    if (c.english) {
      EXPECT_EQ(ClipboardMessage(read, kLanguageEnglish), c.english);
    }
    if (c.german) {
      EXPECT_EQ(ClipboardMessage(read, kLanguageGerman), c.german);
    }
  }
}

// A puzzle line spoiled by one character that is no cell: a letter, a control byte, a character
// of several UTF-8 bytes, counted as one as an editor counts columns.
TEST(PuzzleText, NamesTheLineAndColumnOfAStrayCharacter) {
  // Replaces the one character at index at. The replacement may be several bytes long, so the line
  // can grow in bytes while it stays 81 characters. string::replace returns a reference to the
  // local line, but the lambda's deduced return type is a plain std::string, so the caller gets a
  // copy and no dangling reference.
  const auto spoiled = [](size_t at, const std::string& with) {
    std::string line = kPuzzle;
    return line.replace(at, 1, with);
  };
  std::string gridRow = NineLines(false);
  gridRow[(gridRow.find('\n') + 1) * 4 + 4] = 'x';  // line 5, its third cell
  std::string twoStray = spoiled(16, "x");
  // The first replacement is a single byte, so index 40 is still the 41st cell. With two strays
  // the line no longer passes for a spoiled puzzle, and the answer falls back to the plain message
  // with no place in it.
  twoStray[40] = 'y';
  std::string gridRowUmlaut = NineLines(false);
  // Two bytes take the place of one cell here. The expected column stays 5, the same as for the
  // single letter in gridRow.
  gridRowUmlaut.replace((gridRowUmlaut.find('\n') + 1) * 4 + 4, 1, "\xc3\xa4");
  std::string gridRowTwice = gridRow;  // and another stray character in the same line
  gridRowTwice[(gridRow.find('\n') + 1) * 4 + 8] = 'y';
  const struct {
    const char* name;
    std::string text;
    PuzzleProblem problem;
    int line, column;
    const char* english;
  } cases[] = {
      {"a letter", spoiled(16, "x"), PuzzleProblem::kStrayCharacter, 1, 17,
       "The clipboard holds no Sudoku: line 1 has a stray character in column 17."},
      {"a control byte", spoiled(16, "\x01"), PuzzleProblem::kStrayCharacter, 1, 17, nullptr},
      {"two UTF-8 bytes", spoiled(16, "\xc3\xa4"), PuzzleProblem::kStrayCharacter, 1, 17, nullptr},
      {"three UTF-8 bytes, the last cell", spoiled(80, "\xe2\x82\xac"),
       PuzzleProblem::kStrayCharacter, 1, 81, nullptr},
      {"the first cell", spoiled(0, "o"), PuzzleProblem::kStrayCharacter, 1, 1, nullptr},
      {"after a label", "Puzzle: " + spoiled(80, "x"), PuzzleProblem::kStrayCharacter, 1, 89,
       nullptr},
      {"after a label with an umlaut", "R\xc3\xa4tsel: " + spoiled(0, "x"),
       PuzzleProblem::kStrayCharacter, 1, 9, nullptr},
      {"below a title, Windows line ends", "Sudoku of the day\r\n\r\n" + spoiled(16, "x"),
       PuzzleProblem::kStrayCharacter, 3, 17,
       "The clipboard holds no Sudoku: line 3 has a stray character in column 17."},
      {"a row of a grid", gridRow, PuzzleProblem::kStrayCharacter, 5, 5,
       "The clipboard holds no Sudoku: line 5 has a stray character in column 5."},
      {"two UTF-8 bytes in a row of a grid", gridRowUmlaut, PuzzleProblem::kStrayCharacter, 5, 5,
       nullptr},
      {"two of them: no puzzle line", twoStray, PuzzleProblem::kCellCount, 0, 0,
       "The clipboard holds no Sudoku."},
      {"two in a row of a grid: the row is no part of it", gridRowTwice, PuzzleProblem::kTextInGrid,
       5, 0, "The clipboard holds no Sudoku: line 5 is not part of the grid."},
      {"a blank is a cell short, not a stray character", spoiled(16, " "),
       PuzzleProblem::kCellCount, 0, 80, "The clipboard holds no Sudoku: 80 cells, 81 needed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzle(c.text);
    EXPECT_EQ(read.problem, c.problem);
    // For a stray character, where carries the line and count the column; the cases that end in
    // another problem use the two as that problem defines them.
    EXPECT_EQ(read.where, c.line);
    EXPECT_EQ(read.count, c.column);
    if (c.english) {
      EXPECT_EQ(ClipboardMessage(read, kLanguageEnglish), c.english);
    }
  }
  EXPECT_EQ(ClipboardMessage(ReadPuzzle(spoiled(16, "x")), kLanguageGerman),
            "Die Zwischenablage enthält kein Sudoku: Textzeile 1 hat ein fremdes Zeichen an "
            "Stelle 17.");
}

// A line too long to keep is placed from its pieces as the whole line would be.
TEST(PuzzleText, PlacesALineFromItsPieces) {
  // The label and the word after it must not keep the line from counting as a puzzle of its own.
  const std::string labelled = "Puzzle: " + std::string(kPuzzle) + " easy";
  // A run of 81 cells must stand apart to count. A blank after "|" or after 100000 letters sets it
  // off, while an 82nd digit or a '-' touching it makes the line kOther. A '#' at the start leaves
  // the line out even with a puzzle behind it.
  const struct {
    std::string line;
    LinePlace place;
  } cases[] = {
      {kPuzzle, LinePlace::kOwnPuzzle},
      {labelled, LinePlace::kOwnPuzzle},
      {"| " + std::string(kPuzzle) + " " + std::string(100000, 'x'), LinePlace::kOwnPuzzle},
      {std::string(100000, 'x') + " " + kPuzzle, LinePlace::kOwnPuzzle},
      {std::string(100000, '-'), LinePlace::kLeftOut},
      {"# " + std::string(kPuzzle), LinePlace::kLeftOut},
      {"", LinePlace::kLeftOut},
      {std::string(kPuzzle) + "1", LinePlace::kOther},
      {"-" + std::string(kPuzzle), LinePlace::kOther},
      {"words", LinePlace::kOther},
  };
  for (const auto& c : cases) {
    // Some lines run to 100000 characters, so the trace shows the first 100.
    SCOPED_TRACE(c.line.substr(0, 100));
    // Pieces of 1 put a boundary between any two characters, and pieces of 7 make boundaries fall
    // inside the run of 81. A piece one longer than the line hands it over in a single call, the
    // answer the other two must match.
    for (const size_t piece : {size_t{1}, size_t{7}, c.line.size() + 1}) {
      // The scan gathers state from piece to piece, so each piece size needs a fresh one. For the
      // empty line the loop below does not run at all, and the untouched scan must already be
      // placed as kLeftOut.
      LineScan scan;
      for (size_t at = 0; at < c.line.size(); at += piece)
        ScanLine(scan, std::string_view(c.line).substr(at, piece));
      // The place is asked for after the last piece, since a later piece can still change it: the
      // 82nd digit turns a puzzle line into kOther.
      EXPECT_EQ(PlaceOf(scan), c.place) << "in pieces of " << piece;
    }
  }
}

// A text counts as several puzzles only if more than one line is a puzzle by itself. The rows of a
// grid are not, so the grid stays whole.
TEST(PuzzleText, SplitsOnePuzzleALineButNotAGrid) {
  const std::string lines = std::string(kPuzzle) + "\n\n" + WithEmpty('.') + " rated easy\n";
  // ASSERT, because the next check takes the element at index 1, which must exist. The empty line
  // between the two puzzles makes no entry of its own.
  ASSERT_EQ(SplitPuzzles(lines).size(), 2u);
  EXPECT_EQ(ReadPuzzle(SplitPuzzles(lines)[1]).problem, PuzzleProblem::kNone);
  // Neither the nine rows nor the four rules may be split off as texts of their own.
  EXPECT_EQ(SplitPuzzles(NineLines(true)).size(), 1u);
  // One puzzle line with a text line after is one puzzle with its trailing text.
  EXPECT_EQ(SplitPuzzles(std::string(kPuzzle) + "\nfrom the paper\n").size(), 1u);
}

// The copy is two lines, the givens and then the board as it stands, which is what lets the next
// test restore a game from it.
TEST(PuzzleText, CopiesTheGivensAndTheBoard) {
  GameState g;
  const PuzzleRead read = ReadPuzzle(kPuzzle);
  ApplySavedGame(g, SavedGameOf(read));
  // A loaded game starts with the middle cell selected, column 4 and row 4 counted from 0.
  EXPECT_EQ(g.selection.col, 4);
  EXPECT_EQ(g.selection.row, 4);
  // CellAt takes the column before the row, both counted from 0, so (1, 0) is r1c2 and index 1 of
  // the puzzle line. The cells changed here are empty in the puzzle, so no given is overwritten.
  CellAt(g, 1, 0).code = EnteredCode(6);  // r1c2
  CellAt(g, 3, 0).code = FlaggedCode(7);
  // A cell with pencil marks is copied as empty: index 4 stays '.' in the expected board.
  CellAt(g, 4, 0).code = kPencil;
  CellAt(g, 4, 0).marks[8] = 1;
  std::string board = WithEmpty('.');
  board[1] = '6';
  // The flagged 7 is copied as a bare digit; the text has no sign for the flag.
  board[3] = '7';
  // Each line is 81 characters and a line end, so the first 82 characters are the givens alone and
  // board cell i is at 82 + i.
  EXPECT_EQ(CopyText(g), WithEmpty('.') + "\n" + board + "\n");
  // What was copied reads back as the same puzzle.
  EXPECT_EQ(ReadPuzzle(CopyText(g).substr(0, 82)).givens, read.givens);
}

// A second line is taken for the board only if it agrees with the givens of the first. Otherwise
// the first line is still a good puzzle, and it is loaded without any entered digits.
TEST(PuzzleText, TheGameOwnCopyReadsBackWithItsEnteredDigits) {
  GameState g;
  ApplySavedGame(g, SavedGameOf(ReadPuzzle(kPuzzle)));
  CellAt(g, 1, 0).code = EnteredCode(6);  // r1c2, right
  // Index 11 of kSolution is a 4, so the 5 is wrong. It has to survive the round trip all the
  // same.
  CellAt(g, 2, 1).code = FlaggedCode(5);  // r2c3, wrong and flagged: still an entered digit
  const std::string copy = CopyText(g);
  std::string disagreeing = copy;
  // Index 82 is the first character of the second line, right after 81 givens and a line end.
  disagreeing[82] = '5';  // the board's r1c1 is not the given 2
  // entered tells whether the second line is expected to be taken as the board. In the last case
  // the second line starts with a 9 where the first has the given 2, so it is another puzzle and
  // not a board of this one.
  const struct {
    const char* name;
    std::string text;
    bool entered;
  } cases[] = {
      {"as copied", copy, true},
      {"through an editor that ends lines its own way",
       copy.substr(0, 81) + "\r\n" + copy.substr(82, 81) + "\r\n", true},
      {"with a blank line between", copy.substr(0, 82) + "\n" + copy.substr(82), true},
      {"below a title", "Sudoku of the day\n" + copy, true},
      {"the puzzle alone, a line of text after it", std::string(kPuzzle) + "\nGood luck!\n", false},
      {"a second line that disagrees is ignored", disagreeing, false},
      {"several puzzles, one a line: the first",
       copy.substr(0, 82) + "9" + std::string(80, '.') + "\n" + kPuzzle, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzle(c.text);
    ASSERT_EQ(read.problem, PuzzleProblem::kNone) << ProblemText(read, kLanguageEnglish);
    EXPECT_EQ(PuzzleLine(read.givens), WithEmpty('.'));
    // The reading goes into a fresh game, so what is compared below can have come from the text
    // alone.
    GameState pasted;
    ApplySavedGame(pasted, SavedGameOf(read));
    if (c.entered) {
      // Copying again must give the identical text. That covers givens and entered digits
      // together, also where the input had other line ends, a blank line or a title.
      EXPECT_EQ(CopyText(pasted), copy);  // the same board
      EXPECT_EQ(CellAt(pasted, 1, 0).code, EnteredCode(6));
      // It was flagged when copied and comes back as plainly entered, since the flag is not in the
      // text.
      EXPECT_EQ(CellAt(pasted, 2, 1).code, EnteredCode(5));
    } else {
      // With the second line ignored, the digits on the board are exactly the givens.
      EXPECT_EQ(PuzzleLine(DigitsOf(pasted)), WithEmpty('.'));
    }
  }
  // The tool still reads the copy as two puzzles, one a line.
  EXPECT_EQ(SplitPuzzles(copy).size(), 2u);
}

// The puzzle's rows with a separator between the squares and nothing in an empty one.
std::string Fields(char separator) {
  // With commas, row 1 becomes "2,,7,,,,,,8": eight separators for nine squares, however many of
  // them are empty.
  std::string text;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // The separator goes before each square but the first and is written for empty squares too.
      // It alone keeps the columns apart, so a row that lost one would read as 8 cells.
      if (c > 0) text += separator;
      if (kPuzzle[r * 9 + c] != '0') text += kPuzzle[r * 9 + c];
    }
    text += "\r\n";
  }
  return text;
}

// Here an empty cell has no character of its own and must be found from the separators around it.
// The labelled lines test the reverse, digits that are no cells: those in "#4521" and "3.5" must
// not be counted.
TEST(PuzzleText, ReadsSpreadsheetRowsAndLabelledLines) {
  std::string quoted;  // every field quoted, as some spreadsheets write CSV
  // Each comma turns into quote, comma, quote, so an empty field between two commas arrives as a
  // bare pair of quotes and must still be read as an empty cell.
  for (const char c : Fields(',')) quoted += c == ',' ? std::string("\",\"") : std::string(1, c);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"tab-separated, empty fields kept", Fields('\t')},
      {"comma-separated", Fields(',')},
      {"semicolons, as a German spreadsheet writes", Fields(';')},
      {"comma-separated with a header line", "Sudoku, from the paper\n" + Fields(',')},
      {"blanks around each field, as a person lines them up",
       [] {
         std::string lined;
         for (const char c : Fields(','))
           lined += c == ',' ? std::string(" , ") : std::string(1, c);
         return lined;
       }()},
      {"a label before the 81", "Puzzle: " + WithEmpty('.')},
      {"a numbered label", "Sudoku #4521: " + WithEmpty('.') + "\n"},
      {"a label and a rating after", "Today\t" + std::string(kPuzzle) + "\trated 3.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzle(c.text);
    ASSERT_EQ(read.problem, PuzzleProblem::kNone) << ProblemText(read, kLanguageEnglish);
    EXPECT_EQ(PuzzleLine(read.givens), WithEmpty('.'));
  }
  // Quotes around a field are no part of it.
  EXPECT_EQ(PuzzleLine(ReadPuzzle(quoted).givens), WithEmpty('.'));
}

// When text and markup both fail, one message has to be picked. The cases pin the choice: the form
// that comes nearer to a puzzle speaks, so a text of 80 cells wins over a page with 30, and a
// table of nine rows wins over a text with two digits.
TEST(PuzzleText, RefusalsTellOfTheNearestForm) {
  std::string rowShort = Fields('\t');
  // The search starts behind the first line end, so it finds the first separator of row 2. Without
  // it the empty first field and the 9 after it become one field, leaving 8.
  rowShort.erase(rowShort.find('\t', rowShort.find("\r\n") + 2), 1);  // row 2 loses a field
  // Row 1 holds 36 blanks and no cell element, so it counts 0 cells. Row 2 has two cells and the
  // seven rows after it nine each, which makes nine rows. The message names the first short row,
  // not the second.
  const std::string tableRowShort = "<table>" + std::string("<tr>") + std::string(9 * 4, ' ') +
                                    "</tr>" + "<tr><td>1</td><td>2</td></tr>" +
                                    [] {
                                      std::string rows;
                                      for (int r = 0; r < 7; ++r) {
                                        rows += "<tr>";
                                        for (int c = 0; c < 9; ++c) rows += "<td></td>";
                                        rows += "</tr>";
                                      }
                                      return rows;
                                    }() +
                                    "</table>";
  std::string eightRows = "<table>";
  // Rows and cells are left unclosed, as HTML allows; the next opening tag or the table's end
  // closes them.
  for (int r = 0; r < 8; ++r) eightRows += "<tr><td>1<td>2<td>3<td>4<td>5<td>6<td>7<td>8<td>9";
  eightRows += "</table>";
  // Browsers copy a table's rows inside its body.
  std::string bodyOfEight = eightRows;
  bodyOfEight.insert(std::string("<table>").size(), "<tbody>");
  // The size is taken again after the first insertion, so this position is still right before
  // "</table>" in the longer text.
  bodyOfEight.insert(bodyOfEight.size() - std::string("</table>").size(), "</tbody>");
  std::string row3Short = "<table>";
  for (int r = 0; r < 9; ++r) {
    row3Short += "<tr>";
    // r counts from 0, so r == 2 is the third row, the one with 8 cells.
    for (int c = 0; c < (r == 2 ? 8 : 9); ++c) row3Short += "<td>" + std::to_string(c + 1);
  }
  row3Short += "</table>";
  // Row 2's digit 9 wiped, its field kept; row 5 with a separator too many at its end. The text
  // is as far from a grid as the fields are from a table: the earlier line is told.
  std::string oneEmptiedOneLong;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (c > 0) oneEmptiedOneLong += '\t';
      // The separator is already written when this digit is skipped, so row 2 still has nine
      // fields but only eight digits. Row 5, by its extra separator, has ten fields.
      if (r != 1 || c != 1) oneEmptiedOneLong += kSolution[r * 9 + c];
    }
    oneEmptiedOneLong += r == 4 ? "\t\n" : "\n";
  }
  std::string thirtyDivs;
  for (int i = 0; i < 30; ++i) thirtyDivs += "<div>5</div>";
  // An over-long form can arrive in two ways: handed over in full, or refused beforehand and
  // passed on empty with a flag. The limit in the message tells which form was meant: 524288 for
  // markup, 65536 for text.
  const struct {
    const char* name;
    std::string text, html;
    const char* english;
    bool htmlRefused = false;  // the clipboard's markup refused for its size, handed over empty
    bool textRefused = false;  // so its text
  } cases[] = {
      {"spreadsheet rows, one short", rowShort, "",
       "The clipboard holds no Sudoku: line 2 has 8 cells, 9 needed."},
      {"a web page's table with a short row, its text short too", "1\t2\n", tableRowShort,
       "The clipboard holds no Sudoku: a table of 9 rows, row 1 has 0 cells."},
      {"a table of 8 rows", "", eightRows,
       "The clipboard holds no Sudoku: a table of 8 rows, 9 needed."},
      {"a page's small table before one of 8 rows", "",
       "<table><tr><td>Sudoku<td>of the day</table>" + eightRows,
       "The clipboard holds no Sudoku: a table of 8 rows, 9 needed."},
      {"a page's small table after one of 8 rows", "",
       eightRows + "<table><tr><td>Sudoku<td>of the day</table>",
       "The clipboard holds no Sudoku: a table of 8 rows, 9 needed."},
      {"markup of blanks alone", "", " \n ", "The clipboard holds no Sudoku."},
      {"a table's body of 8 rows", "", bodyOfEight,
       "The clipboard holds no Sudoku: a table of 8 rows, 9 needed."},
      {"a table whose row 3 is short", "", row3Short,
       "The clipboard holds no Sudoku: a table of 9 rows, row 3 has 8 cells."},
      {"30 squares of a grid, their text too", "5\n5\n5\n", thirtyDivs,
       "The clipboard holds no Sudoku: a web page with 30 cells, 81 needed."},
      {"a page with no grid at all", "Hello", "<p>Hello</p>", "The clipboard holds no Sudoku."},
      {"spreadsheet rows, an early row short of a digit and a later one a field too long",
       oneEmptiedOneLong, "", "The clipboard holds no Sudoku: line 2 has 8 cells, 9 needed."},
      {"a text nearer than its page", NineLines(false).substr(2), thirtyDivs,
       "The clipboard holds no Sudoku: line 1 has 8 cells, 9 needed."},
      {"a grid with text in it, nearer than its page", NineLines(false) + "x\n123\n", thirtyDivs,
       "The clipboard holds no Sudoku: line 10 is not part of the grid."},
      {"markup too long, text nothing", "", std::string(kPuzzleHtmlLimit + 1, ' '),
       "The clipboard holds no Sudoku: more than 524288 characters."},
      {"markup refused for its size, text without a cell", "Hello", "",
       "The clipboard holds no Sudoku: more than 524288 characters.", true},
      {"text and markup both refused for their size: the text's limit told", "", "",
       "The clipboard holds no Sudoku: more than 65536 characters.", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardForms forms;
    forms.text = c.text;
    forms.html = c.html;
    // The flag is set for a refused markup and also for one that is really over the limit, so that
    // case passes both the long markup and the flag.
    forms.htmlTooLong = c.htmlRefused || c.html.size() > kPuzzleHtmlLimit;
    forms.textTooLong = c.textRefused;
    EXPECT_EQ(ClipboardMessage(ReadClipboardPuzzle(forms), kLanguageEnglish), c.english);
  }
  // The fields not named keep their defaults, so neither form counts as too long here.
  EXPECT_EQ(ClipboardMessage(ReadClipboardPuzzle({.text = "", .html = eightRows}), kLanguageGerman),
            "Die Zwischenablage enthält kein Sudoku: eine Tabelle mit 8 Zeilen, 9 nötig.");
}

// What Chromium put on the clipboard for each page of tests/storage/clipboard/pages, all of it
// selected and copied; see the README there.
TEST(PuzzleText, ReadsWhatABrowserCopiesFromEachLayout) {
  // textAlone also guards the fixtures: where it is false, the text by itself has to fail, which
  // proves that the puzzle came from the markup.
  const struct {
    const char* page;
    bool textAlone;  // whether the text/plain form holds the puzzle by itself
  } cases[] = {
      {"table", false},     // the leading tabs of a row are gone
      {"div-grid", false},  // the empty squares are gone
      {"input-grid", false}, {"pre", true}, {"labelled", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string text = testing::ClipboardFixture(std::string(c.page) + ".txt");
    const std::string html = testing::ClipboardFixture(std::string(c.page) + ".html");
    // An empty text would be refused as well and so would pass the check for pages whose text is
    // not enough. These two checks make sure that real content is compared.
    ASSERT_FALSE(text.empty());
    ASSERT_NE(html.find("<"), std::string::npos);
    // Compares two truth values, so it fails as much for a text that is read against expectation
    // as for one that is not.
    EXPECT_EQ(ReadPuzzle(text).problem == PuzzleProblem::kNone, c.textAlone)
        << ProblemText(ReadPuzzle(text), kLanguageEnglish);
    // With both forms at hand the puzzle must be found in whichever one holds it, though for some
    // pages the text is a failed reading by itself.
    const PuzzleRead read = ReadClipboardPuzzle({.text = text, .html = html});
    ASSERT_EQ(read.problem, PuzzleProblem::kNone) << ProblemText(read, kLanguageEnglish);
    EXPECT_EQ(PuzzleLine(read.givens), WithEmpty('.'));
    EXPECT_EQ(PuzzleLine(read.solution), kSolution);
    // The markup alone holds it too.
    EXPECT_EQ(PuzzleLine(ReadClipboardPuzzle({.text = "", .html = html}).givens), WithEmpty('.'));
  }
}

TEST(PuzzleText, ReadsTheSquaresOfAWebPageAsAPlayerSeesThem) {
  // The page carries numbers outside the grid on purpose: 12 in the heading, 1 and 2 in footer
  // spans. With span cells that makes 83 spans, of which the 81 inside the grid's div are to be
  // read.
  auto grid = [](const std::string& before, const std::string& after, char empty) {
    std::string html = "<html><body><h1>Sudoku 12</h1><p>by someone</p><div class=grid>";
    for (const char c : std::string(kPuzzle)) {
      html += before + (c == '0' ? std::string(1, empty) : std::string(1, c)) + after;
    }
    return html + "</div><footer><span>1</span> <span>2</span></footer></body></html>";
  };
  std::string nested = "<table><tbody>";
  for (int r = 0; r < 9; ++r) {
    nested += "<tr>";
    for (int c = 0; c < 9; ++c) {
      const char d = kPuzzle[r * 9 + c];
      // The digit is in the input's value attribute and not in the element's text, with a blank on
      // either side. An empty square is an input with no value at all.
      nested += d == '0' ? "<td><input type=text></td>"
                         : std::string("<td><input value=' ") + d + " ' readonly></td>";
    }
    nested += "</tr>";
  }
  nested += "</tbody></table>";
  std::string plainTable = "<table>";
  for (int r = 0; r < 9; ++r) {
    plainTable += "<tr>";
    for (int c = 0; c < 9; ++c) {
      const char d = kPuzzle[r * 9 + c];
      // Both branches build a std::string first: adding the char to the bare literal would move a
      // pointer instead of appending the digit.
      plainTable += d == '0' ? std::string("<td>") : std::string("<td>") + d;
    }
  }
  plainTable += "</table>";
  // The last puzzle's solution shown above today's: the page's table of nine rows is the puzzle.
  std::string solvedAbove = "<div class=yesterday>";
  // These are 81 squares as well. If they were chosen over the table, the givens would come out as
  // kSolution and the comparison below would fail.
  for (const char c : std::string(kSolution)) solvedAbove += std::string("<div>") + c + "</div>";
  solvedAbove += "</div>";
  // Nine rows of a legend, two cells each: a table, but no puzzle.
  std::string nineShortRows = "<table>";
  // Nine rows alone do not make a puzzle: these have two cells each, so the reader has to go on to
  // the next table.
  for (int r = 0; r < 9; ++r) nineShortRows += "<tr><td>" + std::to_string(r + 1) + "<td>level";
  nineShortRows += "</table>";
  const struct {
    const char* name;
    std::string html;
  } cases[] = {
      {"spans, '.' for empty", grid("<span>", "</span>", '.')},
      {"divs, '0' for empty", grid("<div class=cell>", "</div>", '0')},
      {"divs with a span for a digit", grid("<div><span>", "</span></div>", ' ')},
      {"candidates in an empty square", grid("<div>", "</div>", '0')},
      {"list items, unclosed", grid("<li>", "", ' ')},
      {"a table of inputs, blanks in the value", nested},
      {"a table below another grid in divs", solvedAbove + plainTable},
      {"a table of nine short rows before the puzzle's", nineShortRows + plainTable},
      {"a no-break space for empty", grid("<div>", "</div>", ' ')},
      {"digits between no-break spaces", grid("<span>&nbsp;", "&nbsp;</span>", ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PuzzleRead read = ReadPuzzleHtml(c.html);
    ASSERT_EQ(read.problem, PuzzleProblem::kNone) << ProblemText(read, kLanguageEnglish);
    EXPECT_EQ(PuzzleLine(read.givens), WithEmpty('.'));
  }
  std::string candidates = grid("<div>", "</div>", '0');
  // "<div>0</div>" is 12 characters long, and its first occurrence is r1c2. Several digits in one
  // square are candidates, so the square must read as empty, neither as a 1 nor as three cells.
  candidates.replace(candidates.find("<div>0</div>"), 12, "<div>1 3 4</div>");
  EXPECT_EQ(PuzzleLine(ReadPuzzleHtml(candidates).givens), WithEmpty('.'));
  std::string noBreak = grid("<div>", "</div>", '0');
  // In UTF-8 a no-break space is two bytes, which the char parameter of grid cannot hold, so it is
  // put in afterwards.
  noBreak.replace(noBreak.find("<div>0</div>"), 12, "<div>\xC2\xA0</div>");
  EXPECT_EQ(PuzzleLine(ReadPuzzleHtml(noBreak).givens), WithEmpty('.'));
  // In UTF-16 with a byte order mark, as some browsers copy their markup.
  const std::string page = grid("<td>", "</td>", ' ');
  // FF FE marks little-endian order, so each character is its own byte followed by a zero byte.
  // That simple widening is valid because the page is plain ASCII.
  std::string utf16 = "\xFF\xFE";
  for (const char c : page) utf16 += std::string{c, '\0'};
  EXPECT_EQ(PuzzleLine(ReadPuzzleHtml(utf16).givens), WithEmpty('.'));
  // Deeper than any page nests a grid: left out, not a crash.
  std::string deep;
  // The elements are nested, not side by side, so a reader that went down one call per level
  // without a limit could run out of stack. Which problem is reported does not matter here.
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  EXPECT_NE(ReadPuzzleHtml(deep).problem, PuzzleProblem::kNone);
  // A page's text is read down to the same depth as its squares, and no deeper.
  auto nestedLine = [](int depth) {
    // The divs stay open, so the line of text sits exactly depth levels down. The two calls below
    // bracket the limit: 20 levels are still read, 100 are not.
    std::string html;
    for (int i = 0; i < depth; ++i) html += "<div>";
    return html + "Puzzle: " + WithEmpty('.');
  };
  EXPECT_EQ(PuzzleLine(ReadPuzzleHtml(nestedLine(20)).givens), WithEmpty('.'));
  EXPECT_EQ(ReadPuzzleHtml(nestedLine(100)).problem, PuzzleProblem::kPageCells);
  // So are a square's input and a table's rows.
  std::string deepInput = nested;
  // The first input with a value belongs to r1c1, whose given is 2.
  const size_t input = deepInput.find("<input value");
  for (int i = 0; i < 100; ++i) {
    // The closing tag goes in first, while input still marks the start of the element; the opening
    // tag is then put at that same position. Each round adds one balanced pair, so the input ends
    // up 100 levels deeper while its cell stays in place.
    deepInput.insert(deepInput.find("</td>", input), "</b>");
    deepInput.insert(input, "<b>");
  }
  std::string firstGone = WithEmpty('.');
  // The input out of reach makes its cell read as empty, not missing: the given 2 is gone and the
  // other 80 squares keep their places.
  firstGone[0] = '.';
  EXPECT_EQ(PuzzleLine(ReadPuzzleHtml(deepInput).givens), firstGone);
  std::string deepRows = plainTable;
  // Each div is put right behind "<table>", so the rows end up 100 levels below it. The table is
  // still seen, but its rows are not reached, and the refusal is about rows.
  for (int i = 0; i < 100; ++i) deepRows.insert(std::string("<table>").size(), "<div>");
  EXPECT_EQ(ReadPuzzleHtml(deepRows).problem, PuzzleProblem::kTableRows);
}

}  // namespace
}  // namespace kw
