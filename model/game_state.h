// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The one game in play, handed by reference to every rule that reads or changes it.
#include <cstdint>
#include <string>

#include "model/cell.h"
#include "model/history.h"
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
  // What a screen reader is told of the latest board that came from outside the game, or of a
  // command that shows nothing; empty once a new game is made.
  std::string news;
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
PadFlags PadFlagsOf(const Cell& cell);
// Whether the two sets light different keys: 1 and 2 both count as on.
bool LitFlagsDiffer(const PadFlags& a, const PadFlags& b);
void ResetPadMarks(GameState& g);

}  // namespace kw
