// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Units as numbers and digits as bit sets, shared by the aids that scan rows, columns and boxes.
#include <array>
#include <cstdint>

#include "model/cell.h"

namespace kw {

// Bit d stands for digit d (bits 1..9).
using DigitSet = uint16_t;
constexpr DigitSet kAllDigits = 0x3FE;

constexpr DigitSet DigitBit(int digit) {
  return digit == 0 ? 0 : static_cast<DigitSet>(1u << digit);
}

// The candidates of a pencil cell, flagged or not.
inline DigitSet CandidatesOf(const Cell& cell) {
  DigitSet set = 0;
  for (int k = 0; k < 9; ++k) {
    if (cell.marks[k] != 0) set |= DigitBit(k + 1);
  }
  return set;
}

// The 27 units: rows 0..8, columns 9..17, boxes 18..26.
using UnitSets = std::array<DigitSet, 27>;

constexpr std::array<int, 3> UnitsOfCell(int index) {
  const int col = ColOf(index);
  const int row = RowOf(index);
  return {row, 9 + col, 18 + BoxOf(col, row)};
}

// The digits each unit holds as given, entered or flagged digits; pencil marks do not count.
inline UnitSets PlacedDigits(const Board& board) {
  UnitSets placed{};
  for (int i = 0; i < 81; ++i) {
    const DigitSet bit = DigitBit(DigitOf(board[i].code));
    for (int u : UnitsOfCell(i)) placed[u] |= bit;
  }
  return placed;
}

inline DigitSet PlacedAround(const UnitSets& placed, int index) {
  const auto u = UnitsOfCell(index);
  return placed[u[0]] | placed[u[1]] | placed[u[2]];
}

}  // namespace kw
