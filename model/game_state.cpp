// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/game_state.h"

namespace kw {

// Turns Cells into pad flags, whose change since selection makes a board tap record a move.
void ClearBoard(GameState& g) {
  g.board = Board{};
}

PadFlags PadFlagsOf(const Cell& cell) {
  PadFlags flags{};
  if (cell.code == kPencil) return cell.marks;
  // An entered 5 sets index 4.
  if (IsEntered(cell.code) || IsFlagged(cell.code)) flags[DigitOf(cell.code) - 1] = 1;
  return flags;
}

bool LitFlagsDiffer(const PadFlags& a, const PadFlags& b) {
  for (int k = 0; k < 9; ++k) {
    if ((a[k] == 0) != (b[k] == 0)) return true;
  }
  return false;
}

void ResetPadMarks(GameState& g) {
  g.pad.beforeChange = {};
  // Reads the selected Cell, so the board and selection must be set first.
  g.pad.atSelection = PadFlagsOf(SelectedCell(g));
}

}  // namespace kw
