// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/duplicates.h"

#include "aids/digit_sets.h"

namespace kw {

void MarkDuplicates(GameState& g) {
  // Per unit: digits met at least once and at least twice, counting placed digits and candidates
  // alike; a pencil cell adds each of its candidates once.
  const UnitSets placed = PlacedDigits(g.board);
  UnitSets once{};
  UnitSets twice{};
  for (int i = 0; i < 81; ++i) {
    const Cell& cell = g.board[i];
    const DigitSet met = cell.code == kPencil ? CandidatesOf(cell) : DigitBit(DigitOf(cell.code));
    for (int u : UnitsOfCell(i)) {
      twice[u] |= once[u] & met;
      once[u] |= met;
    }
  }
  for (int i = 0; i < 81; ++i) {
    Cell& cell = g.board[i];
    if (cell.code == kPencil) {
      const DigitSet near = PlacedAround(placed, i);
      for (int k = 0; k < 9; ++k) {
        if (cell.marks[k] != 0) cell.marks[k] = (near & DigitBit(k + 1)) != 0 ? 2 : 1;
      }
    } else if (IsEntered(cell.code) || IsFlagged(cell.code)) {
      const int digit = DigitOf(cell.code);
      const DigitSet clashes = PlacedAround(twice, i);
      cell.code = (clashes & DigitBit(digit)) != 0 ? FlaggedCode(digit) : EnteredCode(digit);
    }
  }
}

void RefreshDuplicateFlags(GameState& g) {
  if (g.settings.doubleValuesFlag == 1) MarkDuplicates(g);
}

void ClearDuplicateFlags(GameState& g) {
  for (Cell& cell : g.board) {
    cell.code = Unflagged(cell.code);
    if (cell.code != kPencil) continue;
    for (uint8_t& mark : cell.marks) {
      if (mark == 2) mark = 1;
    }
  }
}

}  // namespace kw
