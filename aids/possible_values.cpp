// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/possible_values.h"

#include <bit>

#include "aids/aid_step.h"
#include "aids/digit_sets.h"

namespace kw {

void FillPossibleValues(GameState& g) {
  // Taken once before any Cell changes, so this run's own entries remove no candidates.
  const UnitSets placed = PlacedDigits(g.board);
  for (int i = 0; i < 81; ++i) {
    Cell& cell = g.board[i];
    if (cell.code != kEmpty && cell.code != kPencil) continue;
    const DigitSet left = kAllDigits & ~PlacedAround(placed, i);
    switch (std::popcount(left)) {
      case 0:
        SetCode(cell, kEmpty);
        break;
      case 1:
        SetCode(cell, EnteredCode(std::countr_zero(left)));
        break;
      default:
        SetCode(cell, kPencil);
        for (int k = 0; k < 9; ++k) cell.marks[k] = (left & DigitBit(k + 1)) != 0 ? 1 : 0;
    }
  }
  RecordAidStep(g);
}

}  // namespace kw
