// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/accessible_items.h"

#include <string>
#include <string_view>

#include "resources/ids.h"
#include "resources/strings.h"
#include "resources/ui_resources.h"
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

// Given or entered, then the markings; on a solved board that it is solved, so that asking
// where one is tells it.
std::string CellDescription(const GameState& g, int col, int row) {
  const Cell& cell = CellAt(g, col, row);
  const int language = g.settings.language;
  std::string text;
  if (IsGiven(cell.code)) Add(text, TextOf(Text::GivenCell, language));
  if (IsPlayerDigit(cell.code)) Add(text, TextOf(Text::EnteredCell, language));
  Add(text, Markings(g, col, row));
  if (g.solvedFlag) Add(text, TextOf(Text::SolvedCell, language));
  return text;
}

// What a change did to the Board: the one Cell it changed, as it is now, or how many.
std::string Changed(const GameState& g) {
  const News& n = g.news;
  if (n.cells == 0) return TextOf(Text::NewsNothing, n.language);
  if (n.cells > 1) return TextOf(Text::NewsCells, n.language, n.cells);
  return CellName(n.cell, n.col, n.row, n.language);
}

// A command by its spoken name in the Extras menu.
std::string CommandName(int command, int language) {
  for (const plat::MenuItem& item : LoadMenuResource(ExtrasMenuName(language)))
    if (item.command == command) return SpokenMenuText(item.text);
  return {};
}

std::string NewsText(const GameState& g) {
  const News& n = g.news;
  const int language = n.language;
  switch (n.what) {
    case kNewsNewGame: {
      int givens = 0;
      for (const Cell& cell : g.board) givens += IsGiven(cell.code);
      return TextOf(Text::NewsNewGame, language) + ", " +
             Trimmed(DifficultyLabel(g.settings.clueCount, givens, language));
    }
    case kNewsGameLoaded:
      return TextOf(Text::NewsGameLoaded, language);
    case kNewsPuzzlePasted: {
      int givens = 0;
      for (const Cell& cell : g.board) givens += IsGiven(cell.code);
      return TextOf(Text::PastedPuzzle, language, givens);
    }
    case kNewsPuzzleCopied:
      return TextOf(Text::PuzzleCopied, language);
    case kNewsUndo:
    case kNewsRedo:
      return TextOf(n.what == kNewsUndo ? Text::NewsUndo : Text::NewsRedo, language) + ": " +
             Changed(g);
    case kNewsCommand: {
      const std::string name = CommandName(n.command, language);
      const Settings& s = g.settings;
      if (n.command == kCmdMarkDouble || n.command == kCmdMarkWrong) {
        const bool on = (n.command == kCmdMarkDouble ? s.doubleValuesFlag : s.wrongValuesFlag) == 1;
        return name + " " + TextOf(on ? Text::OptionOn : Text::OptionOff, language);
      }
      return name + ": " + Changed(g);
    }
    default:
      return {};
  }
}

// What a change to the selected Cell sounds like: its content and markings, as the player just
// made them; its place and kind stay as they were.
std::string CellChange(const GameState& g, int col, int row) {
  std::string text = Content(CellAt(g, col, row), g.settings.language);
  Add(text, Markings(g, col, row));
  return text;
}

}  // namespace

std::string SpokenMenuText(std::string text) {
  auto trim = [&text] { text.erase(text.find_last_not_of(' ') + 1); };
  trim();
  for (const std::string_view tail : {"->", "..."}) {
    if (!text.ends_with(tail)) continue;
    text.erase(text.size() - tail.size());
    trim();
  }
  return text;
}

std::vector<plat::AccessibleItem> AccessibleItemsOf(const GameState& g) {
  using plat::AccessibleRole;
  const int language = g.settings.language;
  std::vector<plat::AccessibleItem> items;
  items.reserve(kBannerItem + 1);
  items.push_back(
      {.role = AccessibleRole::Table,
       .rect = {CellLeft(0), CellTop(0), CellLeft(8) + kCellSize + 1, CellTop(8) + kCellSize + 1},
       .name = TextOf(Text::Board, language),
       .live = NewsText(g),
       .liveCount = g.news.count});
  // While news is the latest word on the selected Cell, the Cell adds none of its own.
  const bool news = NewsIsCurrent(g);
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
                       .live = selected && !news ? CellChange(g, col, row) : std::string()});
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
  items.push_back({.rect = kDifficultyRect,
                   .name = Trimmed(DifficultyLabel(g.settings.clueCount, givens, language))});
  // Told once when it shows; a text, not an alert, which a screen reader would count as a dialog
  // left open.
  if (g.solvedFlag) {
    const std::string banner = Trimmed(TextOf(Text::SolvedBanner, language));
    items.push_back({.rect = kBannerRect, .name = banner, .live = banner});
  }
  return items;
}

}  // namespace kw
