// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/puzzle_text.h"

#include <algorithm>
#include <cstdlib>

#include "model/game_state.h"
#include "puzzles/puzzle_solver.h"
#include "storage/puzzle_html.h"

namespace kw {

namespace {

bool IsCell(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '_';
}
// Drawn between cells and ignored.
bool IsRule(char c) {
  return c == '|' || c == '-' || c == '+' || c == ' ' || c == '\t';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
uint8_t CellDigit(char c) {
  return c >= '1' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0;
}

// A run of cells ends at a character that is no cell, or with the line (a blank after it).
void EndRun(LineScan& scan, bool blankAfter) {
  if (scan.run == 81 && blankAfter) {
    if (scan.firstRun) scan.ownAt = scan.runAt;
    if (scan.afterLabel && scan.labelledAt == std::string_view::npos) scan.labelledAt = scan.runAt;
  }
  scan.run = 0;
  scan.firstRun = false;
}

}  // namespace

void ScanLine(LineScan& scan, std::string_view piece) {
  for (const char c : piece) {
    if (scan.length == 0) scan.comment = c == '#';
    if (IsCell(c)) {
      if (scan.run == 0) {
        scan.runAt = scan.length;
        scan.afterLabel = scan.length == 0 || IsBlank(scan.last) || scan.last == ':';
      }
      scan.firstRun = scan.firstRun || scan.leading;
      scan.leading = false;
      ++scan.run;
      ++scan.cells;
    } else {
      if (scan.run > 0) EndRun(scan, IsBlank(c));
      if (!IsRule(c)) scan.text = true;
      if (c == '-' || !IsRule(c)) scan.leading = false;
    }
    scan.last = c;
    ++scan.length;
  }
}

size_t PuzzleAt(const LineScan& scan) {
  LineScan ended = scan;
  if (ended.run > 0) EndRun(ended, true);
  // 81 cells after the rules a line begins with: the one-line form, whatever follows. Else 81
  // after a label ("Puzzle: ...", "Sudoku #12: ..."), the first of them, on a line with text.
  if (ended.ownAt != std::string_view::npos) return ended.ownAt;
  return ended.text ? ended.labelledAt : std::string_view::npos;
}

LinePlace PlaceOf(const LineScan& scan) {
  if (scan.comment) return LinePlace::kLeftOut;
  if (PuzzleAt(scan) != std::string_view::npos) return LinePlace::kOwnPuzzle;
  return scan.text || scan.cells > 0 ? LinePlace::kOther : LinePlace::kLeftOut;
}

namespace {

// The views point into the caller's text, which must outlive them. Empty lines are kept, so that
// index + 1 is the line number reported to the player.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Runs one step past the end to deliver the last line. "1\r\n2" gives "1" and "2"; a text that
  // ends in a newline gives an empty last line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

struct LineForm {
  bool text = false;       // holds something that is neither a cell nor a rule
  std::string_view cells;  // 81 cells in a row at its start or after a label: those
  int count = 0;           // its cells otherwise
};

LineForm FormOf(std::string_view line) {
  LineScan scan;
  ScanLine(scan, line);
  const size_t at = PuzzleAt(scan);
  if (at != std::string_view::npos) return {.cells = line.substr(at, 81)};
  LineForm form;
  form.text = scan.text;
  form.count = static_cast<int>(scan.cells);
  return form;
}

bool IsBlankLine(const LineForm& form) {
  return form.cells.empty() && !form.text && form.count == 0;
}

// The first line of 81, and the digits of the next one where it keeps every given of the first.
PuzzleRead ReadOneLine(const std::vector<LineForm>& forms, size_t first) {
  PuzzleRead read;
  for (int s = 0; s < 81; ++s) read.givens[s] = CellDigit(forms[first].cells[s]);
  size_t next = first + 1;
  while (next < forms.size() && IsBlankLine(forms[next])) ++next;
  if (next == forms.size() || forms[next].cells.empty()) return read;
  Digits board{};
  for (int s = 0; s < 81; ++s) {
    board[s] = CellDigit(forms[next].cells[s]);
    if (read.givens[s] != 0 && board[s] != read.givens[s]) return read;
  }
  for (int s = 0; s < 81; ++s) read.entered[s] = read.givens[s] == 0 ? board[s] : 0;
  return read;
}

// The bytes of the character at i: a UTF-8 sequence is one character.
size_t CharacterSize(std::string_view line, size_t i) {
  const auto lead = static_cast<unsigned char>(line[i]);
  const size_t size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  size_t end = i + 1;
  while (end < line.size() && end - i < size && (line[end] & 0xc0) == 0x80) ++end;
  return end - i;
}

// Its column, counted in characters as an editor counts them.
int ColumnOf(std::string_view line, size_t i) {
  return 1 + static_cast<int>(std::count_if(line.begin(), line.begin() + static_cast<long>(i),
                                            [](char c) { return (c & 0xc0) != 0x80; }));
}

// The column of a line's one character that is neither a cell nor a rule; 0 for none or more.
int OnlyStrayColumn(std::string_view line) {
  size_t stray = std::string_view::npos;
  for (size_t i = 0; i < line.size(); i += CharacterSize(line, i)) {
    if (IsCell(line[i]) || IsRule(line[i])) continue;
    if (stray != std::string_view::npos) return 0;
    stray = i;
  }
  return stray == std::string_view::npos ? 0 : ColumnOf(line, stray);
}

// A line of 81 cells spoiled by one character: the one-line form once that were a cell.
PuzzleRead StrayInPuzzleLine(const std::vector<std::string_view>& lines) {
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    size_t cellsBefore = 0;
    for (size_t i = 0; i < line.size();) {
      if (IsCell(line[i])) {
        ++cellsBefore;
        ++i;
        continue;
      }
      const size_t size = CharacterSize(line, i);
      size_t after = i + size;
      while (after < line.size() && IsCell(line[after])) ++after;
      // Only a run that could stand as the one-line form is worth mending and reading again.
      const size_t start = i - cellsBefore;
      const bool stands = (start == 0 || IsRule(line[start - 1]) || line[start - 1] == ':') &&
                          (after == line.size() || IsBlank(line[after]));
      if (!IsRule(line[i]) && cellsBefore + (after - i - size) == 80 && stands) {
        std::string mended(line);
        mended.replace(i, size, ".");
        if (!FormOf(mended).cells.empty()) {
          return {.problem = PuzzleProblem::kStrayCharacter,
                  .where = static_cast<int>(n + 1),
                  .count = ColumnOf(line, i)};
        }
      }
      cellsBefore = 0;
      i += size;
    }
  }
  return {.problem = PuzzleProblem::kCellCount};
}

// Cells over lines: nine lines, a drawn grid, text lines around it.
PuzzleRead ReadCells(const std::vector<std::string_view>& lines,
                     const std::vector<LineForm>& forms) {
  PuzzleRead read;
  size_t first = lines.size(), last = 0;  // the lines of the grid, text lines around them
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!forms[i].text && forms[i].count > 0) {
      first = std::min(first, i);
      last = i;
    }
  }
  std::string cells;
  int cellLines = 0;
  for (size_t i = first; i <= last && i < lines.size(); ++i) {
    if (forms[i].text) {
      // A row of the grid with one character in it that is no cell is told where that stands.
      const int stray = forms[i].count > 0 ? OnlyStrayColumn(lines[i]) : 0;
      read.problem = stray != 0 ? PuzzleProblem::kStrayCharacter : PuzzleProblem::kTextInGrid;
      read.where = static_cast<int>(i + 1);
      read.count = stray;
      return read;
    }
    for (const char c : lines[i]) {
      if (IsCell(c)) cells += c;
    }
    cellLines += forms[i].count > 0;
  }
  if (cells.size() != 81) {
    // Nine lines of cells: a grid, with the line that is off.
    if (cellLines == 9) {
      for (size_t i = first; i <= last; ++i) {
        if (forms[i].count != 0 && forms[i].count != 9) {
          read.problem = PuzzleProblem::kLineCells;
          read.where = static_cast<int>(i + 1);
          read.count = forms[i].count;
          return read;
        }
      }
    }
    read.problem = PuzzleProblem::kCellCount;
    read.count = static_cast<int>(cells.size());
    return read;
  }
  for (int s = 0; s < 81; ++s) read.givens[s] = CellDigit(cells[s]);
  return read;
}

// A field of a spreadsheet row: blanks and quotes around it left out.
std::string_view Trim(std::string_view field) {
  while (!field.empty() && (IsBlank(field.front()) || field.front() == '"')) field.remove_prefix(1);
  while (!field.empty() && (IsBlank(field.back()) || field.back() == '"')) field.remove_suffix(1);
  return field;
}

// The fields of a spreadsheet row split by the separator, every one kept; none when a field holds
// more than one cell (prose with commas in it).
std::vector<uint8_t> FieldsOf(std::string_view line, char separator) {
  std::vector<uint8_t> fields;
  if (line.find(separator) == std::string_view::npos) return fields;
  size_t start = 0;
  while (start <= line.size()) {
    size_t stop = line.find(separator, start);
    if (stop == std::string_view::npos) stop = line.size();
    const std::string_view field = Trim(line.substr(start, stop - start));
    if (field.size() > 1 || (field.size() == 1 && !IsCell(field[0]))) return {};
    fields.push_back(field.empty() ? 0 : CellDigit(field[0]));
    start = stop + 1;
  }
  return fields;
}

// Rows of fields, one a line: the first lines in a row that are rows. kCellCount with no count
// when there is none.
PuzzleRead ReadFields(const std::vector<std::string_view>& lines, char separator) {
  PuzzleRead read;
  read.problem = PuzzleProblem::kCellCount;
  std::vector<std::vector<uint8_t>> rows;
  size_t first = 0;
  while (first < lines.size() && FieldsOf(lines[first], separator).empty()) ++first;
  for (size_t i = first; i < lines.size(); ++i) {
    std::vector<uint8_t> fields = FieldsOf(lines[i], separator);
    if (fields.empty()) break;
    rows.push_back(std::move(fields));
  }
  if (rows.empty()) return read;
  if (rows.size() != 9) {
    read.problem = PuzzleProblem::kTableRows;
    read.count = static_cast<int>(rows.size());
    return read;
  }
  for (size_t r = 0; r < 9; ++r) {
    if (rows[r].size() != 9) {
      read.problem = PuzzleProblem::kLineCells;
      read.where = static_cast<int>(first + r + 1);
      read.count = static_cast<int>(rows[r].size());
      return read;
    }
    for (size_t c = 0; c < 9; ++c) read.givens[r * 9 + c] = rows[r][c];
  }
  read.problem = PuzzleProblem::kNone;
  return read;
}

// How near a form that was read came to a puzzle, to tell of the nearest when none fits.
int Nearness(const PuzzleRead& read) {
  switch (read.problem) {
    case PuzzleProblem::kNone:
      return 1000;
    case PuzzleProblem::kStrayCharacter:
      return 950;
    case PuzzleProblem::kLineCells:
    case PuzzleProblem::kTableRowCells:
      return 900 - std::abs(read.count - 9);
    case PuzzleProblem::kTableRows:
      return 800 - std::abs(read.count - 9);
    case PuzzleProblem::kTextInGrid:
      return 700;
    case PuzzleProblem::kCellCount:
    case PuzzleProblem::kPageCells:
      return read.count == 0 ? 0 : 600 - std::min(std::abs(read.count - 81), 500);
    case PuzzleProblem::kTooLong:
      return 1;
    default:
      return 0;
  }
}

PuzzleRead Nearer(const PuzzleRead& a, const PuzzleRead& b) {
  return Nearness(b) > Nearness(a) ? b : a;
}

PuzzleRead TooLong(size_t limit) {
  return {.problem = PuzzleProblem::kTooLong, .where = static_cast<int>(limit)};
}

}  // namespace

PuzzleRead ReadPuzzleForm(std::string_view text) {
  if (text.size() > kPuzzleTextLimit) return TooLong(kPuzzleTextLimit);
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<LineForm> forms;
  forms.reserve(lines.size());
  for (const std::string_view line : lines) forms.push_back(FormOf(line));
  for (size_t i = 0; i < forms.size(); ++i) {
    if (!forms[i].cells.empty()) return ReadOneLine(forms, i);
  }
  PuzzleRead read = Nearer(ReadCells(lines, forms), StrayInPuzzleLine(lines));
  for (const char separator : {'\t', ',', ';'}) {
    if (read.problem == PuzzleProblem::kNone) break;
    read = Nearer(read, ReadFields(lines, separator));
  }
  return read;
}

namespace {

// The first unit, rows before columns before boxes, that holds a digit twice.
bool FindDuplicate(PuzzleRead& read) {
  // Indexed by u / 9, so it relies on kUnits listing nine rows, nine columns and nine boxes in
  // this order. Unit 12 gives 12 / 9 = 1, a column, and 12 % 9 + 1 = 4, the fourth.
  constexpr PuzzleProblem kKinds[] = {PuzzleProblem::kDuplicateInRow,
                                      PuzzleProblem::kDuplicateInColumn,
                                      PuzzleProblem::kDuplicateInBox};
  for (int u = 0; u < 27; ++u) {
    // Bit d stands for digit d: the first 7 sets bit 7, and a second 7 in the unit finds it set.
    unsigned seen = 0;
    for (const uint8_t s : kUnits.squares[u]) {
      const int d = read.givens[s];
      if (d == 0) continue;
      if (seen >> d & 1) {
        read.problem = kKinds[u / 9];
        read.where = u % 9 + 1;
        read.count = d;
        return true;
      }
      seen |= 1u << d;
    }
  }
  return false;
}

// The checks after the form: no digit twice in a unit, then exactly one solution.
PuzzleRead Checked(PuzzleRead read) {
  if (read.problem != PuzzleProblem::kNone || FindDuplicate(read)) return read;
  const int solutions = SolvePuzzle(read.givens, read.solution);
  if (solutions == 0) read.problem = PuzzleProblem::kNoSolution;
  if (solutions > 1) read.problem = PuzzleProblem::kSeveralSolutions;
  if (solutions != 1) read.solution = {};
  return read;
}

}  // namespace

PuzzleRead ReadPuzzle(std::string_view text) {
  return Checked(ReadPuzzleForm(text));
}

PuzzleRead ReadClipboardPuzzle(const ClipboardForms& forms) {
  PuzzleRead read = forms.textTooLong ? TooLong(kPuzzleTextLimit) : ReadPuzzleForm(forms.text);
  if (read.problem == PuzzleProblem::kNone) return Checked(read);
  if (forms.htmlTooLong) return Nearer(read, TooLong(kPuzzleHtmlLimit));
  if (forms.html.empty()) return read;
  return Checked(Nearer(read, ReadPuzzleHtml(forms.html)));
}

std::vector<std::string_view> SplitPuzzles(std::string_view text) {
  std::vector<std::string_view> lines;
  int ownLines = 0;
  for (const std::string_view line : Lines(text)) {
    LineScan scan;
    ScanLine(scan, line);
    const LinePlace place = PlaceOf(scan);
    if (place == LinePlace::kLeftOut) continue;
    ownLines += place == LinePlace::kOwnPuzzle;
    lines.push_back(line);
  }
  if (!IsPuzzleList(ownLines)) return {text};
  return lines;
}

std::string ProblemText(const PuzzleRead& read, int language) {
  switch (read.problem) {
    case PuzzleProblem::kNone:
      return {};
    case PuzzleProblem::kTooLong:
      return TextOf(Text::PuzzleTooLong, language, read.where);
    case PuzzleProblem::kTextInGrid:
      return TextOf(Text::TextInGrid, language, read.where);
    case PuzzleProblem::kLineCells:
      return TextOf(Text::LineCells, language, read.where, read.count);
    case PuzzleProblem::kCellCount:
      return TextOf(Text::CellCount, language, read.count);
    case PuzzleProblem::kTableRows:
      return TextOf(Text::TableRows, language, read.count);
    case PuzzleProblem::kTableRowCells:
      return TextOf(Text::TableRowCells, language, read.where, read.count);
    case PuzzleProblem::kPageCells:
      return TextOf(Text::PageCells, language, read.count);
    case PuzzleProblem::kStrayCharacter:
      return TextOf(Text::StrayCharacter, language, read.where, read.count);
    case PuzzleProblem::kDuplicateInRow:
      return TextOf(Text::DuplicateInRow, language, read.where, read.count);
    case PuzzleProblem::kDuplicateInColumn:
      return TextOf(Text::DuplicateInColumn, language, read.where, read.count);
    case PuzzleProblem::kDuplicateInBox:
      return TextOf(Text::DuplicateInBox, language, read.where, read.count);
    case PuzzleProblem::kNoSolution:
      return TextOf(Text::NoSolution, language);
    case PuzzleProblem::kSeveralSolutions:
      return TextOf(Text::SeveralSolutions, language);
  }
  return {};
}

std::string ClipboardMessage(const PuzzleRead& read, int language) {
  const bool form = read.problem < PuzzleProblem::kDuplicateInRow;
  std::string message = TextOf(form ? Text::ClipboardNoSudoku : Text::NoUniqueSudoku, language);
  // Nothing like a cell at all needs no detail.
  if ((read.problem == PuzzleProblem::kCellCount || read.problem == PuzzleProblem::kPageCells) &&
      read.count == 0)
    return message;
  message.back() = ':';
  return message + ' ' + ProblemText(read, language) + '.';
}

// Digits must be 0..9, as one character is written for each.
std::string PuzzleLine(const Digits& digits) {
  std::string line(81, '.');
  for (int s = 0; s < 81; ++s) {
    if (digits[s] != 0) line[s] = static_cast<char>('0' + digits[s]);
  }
  return line;
}

Digits GivensOf(const GameState& g) {
  Digits digits{};
  for (int s = 0; s < 81; ++s) {
    // Square 10 is column 10 % 9 = 1 and row 10 / 9 = 1, both from 0.
    const uint8_t code = CellAt(g, s % 9, s / 9).code;
    digits[s] = IsGiven(code) ? code : 0;
  }
  return digits;
}

Digits DigitsOf(const GameState& g) {
  Digits digits{};
  for (int s = 0; s < 81; ++s) {
    digits[s] = static_cast<uint8_t>(DigitOf(CellAt(g, s % 9, s / 9).code));
  }
  return digits;
}

// Two puzzle lines make 162 cells, which ReadPuzzle refuses as a whole; SplitPuzzles separates
// them first.
std::string CopyText(const GameState& g) {
  return PuzzleLine(GivensOf(g)) + '\n' + PuzzleLine(DigitsOf(g)) + '\n';
}

SavedGame SavedGameOf(const PuzzleRead& read) {
  SavedGame saved;
  for (int s = 0; s < 81; ++s) {
    const int index = CellIndex(s % 9, s / 9);
    saved.board[index].code = read.givens[s] != 0    ? read.givens[s]
                              : read.entered[s] != 0 ? EnteredCode(read.entered[s])
                                                     : kEmpty;
    saved.solution[index] = read.solution[s];
  }
  saved.col = 4;
  saved.row = 4;
  return saved;
}

}  // namespace kw
