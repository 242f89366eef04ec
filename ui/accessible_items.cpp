// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/accessible_items.h"

#include <string>

#include "resources/strings.h"
#include "ui/layout.h"
#include "ui/painter.h"

namespace kw {

namespace {

// The painted texts carry spaces to blank out what they cover; a reader needs none of them.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Digits(const Cell& cell, uint8_t mark) {
  std::string digits;
  for (int k = 0; k < 9; ++k) {
    if (cell.marks[k] == 0 || (mark != 0 && cell.marks[k] != mark)) continue;
    if (!digits.empty()) digits += ' ';
    digits += static_cast<char>('1' + k);
  }
  return digits;
}

std::string Content(const Cell& cell, int language) {
  if (cell.code == kEmpty) return TextOf(Text::EmptyCell, language);
  if (cell.code == kPencil) return TextOf(Text::Candidates, language) + " " + Digits(cell, 0);
  return std::to_string(DigitOf(cell.code));
}

void Add(std::string& text, const std::string& part) {
  if (!part.empty()) text += (text.empty() ? "" : ", ") + part;
}

// Its place first, so that moving the selection tells where it went.
std::string CellName(const Cell& cell, int col, int row, int language) {
  return TextOf(Text::Row, language) + " " + std::to_string(row + 1) + ", " +
         TextOf(Text::Column, language) + " " + std::to_string(col + 1) + ", " +
         Content(cell, language);
}

// What the markings show while they are on, as the painter colours it.
std::string Markings(const GameState& g, int col, int row) {
  const Cell& cell = CellAt(g, col, row);
  const int language = g.settings.language;
  std::string text;
  if (IsFlagged(cell.code)) Add(text, TextOf(Text::DuplicateMark, language));
  if (cell.code == kPencil) {
    const std::string flagged = Digits(cell, 2);
    if (!flagged.empty()) Add(text, TextOf(Text::DuplicateMark, language) + " " + flagged);
  }
  if (MarkedWrong(g, col, row)) Add(text, TextOf(Text::WrongMark, language));
  return text;
}

// Given or entered, then the markings.
std::string CellDescription(const GameState& g, int col, int row) {
  const Cell& cell = CellAt(g, col, row);
  const int language = g.settings.language;
  std::string text;
  if (IsGiven(cell.code)) Add(text, TextOf(Text::GivenCell, language));
  if (IsPlayerDigit(cell.code)) Add(text, TextOf(Text::EnteredCell, language));
  Add(text, Markings(g, col, row));
  return text;
}

// What a change to the selected Cell sounds like: its content and markings, as the player just
// made them; its place and kind stay as they were.
std::string CellChange(const GameState& g, int col, int row) {
  std::string text = Content(CellAt(g, col, row), g.settings.language);
  Add(text, Markings(g, col, row));
  return text;
}

}  // namespace

std::vector<plat::AccessibleItem> AccessibleItemsOf(const GameState& g) {
  using plat::AccessibleRole;
  const int language = g.settings.language;
  std::vector<plat::AccessibleItem> items;
  items.reserve(kBannerItem + 1);
  items.push_back(
      {.role = AccessibleRole::Table,
       .rect = {CellLeft(0), CellTop(0), CellLeft(8) + kCellSize + 1, CellTop(8) + kCellSize + 1},
       .name = TextOf(Text::Board, language)});
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const bool selected = col == g.selection.col && row == g.selection.row;
      items.push_back({.role = AccessibleRole::Cell,
                       .rect = DigitRect(CellLeft(col), CellTop(row)),
                       .name = CellName(CellAt(g, col, row), col, row, language),
                       .description = CellDescription(g, col, row),
                       .parent = kBoardItem,
                       .row = row,
                       .column = col,
                       .focused = selected,
                       .selected = selected,
                       .pressable = true,
                       .live = selected ? CellChange(g, col, row) : std::string()});
    }
  }
  // Lit as the painter lights them: never on a solved board.
  const PadFlags lit = PadFlagsOf(SelectedCell(g));
  for (int k = 0; k < 9; ++k) {
    items.push_back({.role = AccessibleRole::Button,
                     .rect = PadKeyRect(k),
                     .name = std::to_string(k + 1),
                     .checked = lit[k] != 0 && !g.solvedFlag,
                     .disabled = g.solvedFlag,
                     .pressable = true});
  }
  items.push_back({.rect = kClockRect, .name = Trimmed(ClockText(g.clock))});
  int givens = 0;
  for (const Cell& cell : g.board) givens += IsGiven(cell.code);
  const std::string level = Trimmed(DifficultyLabel(g.settings.clueCount, givens, language));
  // A new game tells its level, which the player chose from a menu that is gone by now; a board
  // from outside tells where it came from.
  items.push_back(
      {.rect = kDifficultyRect, .name = level, .live = g.news.empty() ? level : g.news});
  if (g.solvedFlag) {
    items.push_back({.role = AccessibleRole::Alert,
                     .rect = kBannerRect,
                     .name = Trimmed(TextOf(Text::SolvedBanner, language))});
  }
  return items;
}

}  // namespace kw
