// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The one game in play, handed by reference to every rule that reads or changes it.
#include <cstdint>
#include <string>

#include "model/cell.h"
#include "model/history.h"
#include "model/news.h"
#include "model/random.h"
#include "model/screen_seam.h"
#include "model/settings.h"

namespace kw {

struct Selection {
  int32_t col = 4;
  int32_t row = 4;
  int32_t prevCol = 4;
  int32_t prevRow = 4;
  bool operator==(const Selection&) const = default;
};

struct PadMarks {
  PadFlags atSelection{};   // flags of the selected Cell when it became selected
  PadFlags beforeChange{};  // flags of the selected Cell before its latest pad change
  bool operator==(const PadMarks&) const = default;
};

struct GameClock {
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  bool operator==(const GameClock&) const = default;
};

struct GameState {
  Board board{};
  Solution solution{};
  Selection selection;
  PadMarks pad;
  GameClock clock;
  bool solvedFlag = false;  // stored as 0 or 1 in a saved game
  History history;
  Settings settings;
  RandomSource random;
  ScreenSeam screen;
  News news;  // the latest, for a screen reader
};

inline Cell& CellAt(GameState& g, int col, int row) {
  return g.board[CellIndex(col, row)];
}
inline const Cell& CellAt(const GameState& g, int col, int row) {
  return g.board[CellIndex(col, row)];
}
inline Cell& SelectedCell(GameState& g) {
  return CellAt(g, g.selection.col, g.selection.row);
}
inline const Cell& SelectedCell(const GameState& g) {
  return CellAt(g, g.selection.col, g.selection.row);
}

void ClearBoard(GameState& g);

// Tells news of a change from the Board `before` to the Board now: the one Cell it changed, or
// how many. The selection and its Cell are taken as they are now.
inline void TellNews(GameState& g, int32_t what, const Board& before, int32_t command = 0) {
  News& n = g.news;
  n.what = what;
  n.command = command;
  n.cells = 0;
  for (int i = 0; i < 81; ++i) {
    if (SameContent(before[i], g.board[i])) continue;
    if (++n.cells == 1) {
      n.col = ColOf(i);
      n.row = RowOf(i);
      n.cell = g.board[i];
    }
  }
  n.language = g.settings.language;
  ++n.count;
  n.atCol = g.selection.col;
  n.atRow = g.selection.row;
  n.selected = SelectedCell(g);
  n.expired = false;
}
// Whether the news is still the latest word on the selected Cell.
inline bool NewsIsCurrent(const GameState& g) {
  const News& n = g.news;
  return n.what != kNewsNone && !n.expired && n.atCol == g.selection.col &&
         n.atRow == g.selection.row && SameContent(n.selected, SelectedCell(g));
}
// Run before each look at the game: once the selection or its Cell has changed, the news is no
// longer the latest word on it, also when they come back to what they were.
inline void ExpireNews(GameState& g) {
  if (!NewsIsCurrent(g)) g.news.expired = true;
}
PadFlags PadFlagsOf(const Cell& cell);
// Whether the two sets light different keys: 1 and 2 both count as on.
bool LitFlagsDiffer(const PadFlags& a, const PadFlags& b);
void ResetPadMarks(GameState& g);

}  // namespace kw
