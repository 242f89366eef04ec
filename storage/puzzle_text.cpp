// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/puzzle_text.h"

#include "model/game_state.h"
#include "puzzles/puzzle_solver.h"

namespace kw {

namespace {

bool IsCell(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '_';
}
// Drawn between cells and ignored.
bool IsRule(char c) {
  return c == '|' || c == '-' || c == '+' || c == ' ' || c == '\t';
}
uint8_t CellDigit(char c) {
  return c >= '1' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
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
  std::string_view cells;  // a line that begins with 81 cells in a row: those
  int count = 0;           // its cells otherwise
};

LineForm FormOf(std::string_view line) {
  LineForm form;
  size_t start = 0;
  while (start < line.size() && IsRule(line[start]) && line[start] != '-') ++start;
  size_t end = start;
  while (end < line.size() && IsCell(line[end])) ++end;
  // 81 cells and then a blank or the end: the one-line form, whatever follows.
  if (end - start == 81 && (end == line.size() || line[end] == ' ' || line[end] == '\t')) {
    form.cells = line.substr(start, 81);
    return form;
  }
  for (const char c : line) {
    if (IsCell(c)) {
      ++form.count;
    } else if (!IsRule(c)) {
      form.text = true;
      return form;
    }
  }
  return form;
}

// The form alone: the givens, or a problem before kDuplicateInRow.
PuzzleRead ReadForm(std::string_view text) {
  PuzzleRead read;
  if (text.size() > kPuzzleTextLimit) {
    read.problem = PuzzleProblem::kTooLong;
    read.where = static_cast<int>(kPuzzleTextLimit);
    return read;
  }
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<LineForm> forms;
  forms.reserve(lines.size());
  size_t first = lines.size(), last = 0;  // the lines of the grid, text lines around them
  for (size_t i = 0; i < lines.size(); ++i) {
    forms.push_back(FormOf(lines[i]));
    if (!forms[i].text && (forms[i].count > 0 || !forms[i].cells.empty())) {
      first = std::min(first, i);
      last = i;
    }
  }
  std::string cells;
  int cellLines = 0;
  for (size_t i = first; i <= last && i < lines.size(); ++i) {
    if (forms[i].text) {
      read.problem = PuzzleProblem::kTextInGrid;
      read.where = static_cast<int>(i + 1);
      return read;
    }
    if (!forms[i].cells.empty()) {
      cells += forms[i].cells;
      ++cellLines;
      continue;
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

// The first unit, rows before columns before boxes, that holds a digit twice.
bool FindDuplicate(PuzzleRead& read) {
  constexpr PuzzleProblem kKinds[] = {PuzzleProblem::kDuplicateInRow,
                                      PuzzleProblem::kDuplicateInColumn,
                                      PuzzleProblem::kDuplicateInBox};
  for (int u = 0; u < 27; ++u) {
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

}  // namespace

PuzzleRead ReadPuzzle(std::string_view text) {
  PuzzleRead read = ReadForm(text);
  if (read.problem != PuzzleProblem::kNone || FindDuplicate(read)) return read;
  const int solutions = SolvePuzzle(read.givens, read.solution);
  if (solutions == 0) read.problem = PuzzleProblem::kNoSolution;
  if (solutions > 1) read.problem = PuzzleProblem::kSeveralSolutions;
  if (solutions != 1) read.solution = {};
  return read;
}

std::vector<std::string_view> SplitPuzzles(std::string_view text) {
  std::vector<std::string_view> lines;
  int oneLine = 0;  // lines that hold a puzzle in a line of its own
  for (const std::string_view line : Lines(text)) {
    const LineForm form = FormOf(line);
    const bool comment = !line.empty() && line[0] == '#';
    if (comment || (form.cells.empty() && !form.text && form.count == 0)) continue;  // or blank
    oneLine += !form.cells.empty();
    lines.push_back(line);
  }
  if (oneLine < 2) return {text};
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
  if (read.problem == PuzzleProblem::kCellCount && read.count == 0) return message;
  message.back() = ':';
  return message + ' ' + ProblemText(read, language) + '.';
}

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

std::string CopyText(const GameState& g) {
  return PuzzleLine(GivensOf(g)) + '\n' + PuzzleLine(DigitsOf(g)) + '\n';
}

SavedGame SavedGameOf(const PuzzleRead& read) {
  SavedGame saved;
  for (int s = 0; s < 81; ++s) {
    const int index = CellIndex(s % 9, s / 9);
    saved.board[index].code = read.givens[s];
    saved.solution[index] = read.solution[s];
  }
  saved.col = 4;
  saved.row = 4;
  return saved;
}

}  // namespace kw
