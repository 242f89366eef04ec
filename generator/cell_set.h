// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A set of Cells in two integers, so that the generator can cut and test candidates without
// touching a Board.
#include <bit>
#include <cstdint>

namespace kw {

// Bit CellIndex(col, row) for each Cell in the set.
struct CellSet {
  uint64_t low = 0, high = 0;  // Cells 0..63, 64..80
  static constexpr CellSet All() { return {~uint64_t{0}, (uint64_t{1} << 17) - 1}; }
  constexpr void Add(int cell) { (cell < 64 ? low : high) |= uint64_t{1} << (cell & 63); }
  constexpr bool Has(int cell) const { return ((cell < 64 ? low : high) >> (cell & 63)) & 1; }
  // Takes the Cell out when remove is true; a computed condition, so no branch on it.
  constexpr void RemoveIf(int cell, bool remove) {
    (cell < 64 ? low : high) &= ~(uint64_t{remove} << (cell & 63));
  }
  constexpr int Count() const { return std::popcount(low) + std::popcount(high); }
};

}  // namespace kw
