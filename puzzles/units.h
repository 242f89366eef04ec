// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The 27 units and the 20 peers of each square, row by row (index = 9 * row + column), and a
// count of nine bits, for the solvers that work on puzzles from outside the game.
#include <array>
#include <cstdint>

namespace kw {

// A puzzle's digits row by row, 0 for an empty square.
using Digits = std::array<uint8_t, 81>;

// Units 0..8 are the rows, 9..17 the columns, 18..26 the boxes (left to right, top to bottom).
struct UnitTables {
  uint8_t squares[27][9];
  uint8_t peers[81][20];
  uint8_t unitsOf[81][3];  // its row, column and box
};

constexpr UnitTables MakeUnitTables() {
  UnitTables t{};
  for (int u = 0; u < 9; ++u) {
    for (int k = 0; k < 9; ++k) {
      t.squares[u][k] = static_cast<uint8_t>(9 * u + k);
      t.squares[9 + u][k] = static_cast<uint8_t>(9 * k + u);
      t.squares[18 + u][k] = static_cast<uint8_t>(9 * (3 * (u / 3) + k / 3) + 3 * (u % 3) + k % 3);
    }
  }
  for (int s = 0; s < 81; ++s) {
    const int r = s / 9, c = s % 9;
    t.unitsOf[s][0] = static_cast<uint8_t>(r);
    t.unitsOf[s][1] = static_cast<uint8_t>(9 + c);
    t.unitsOf[s][2] = static_cast<uint8_t>(18 + 3 * (r / 3) + c / 3);
    int n = 0;
    for (int o = 0; o < 81; ++o) {
      const int orow = o / 9, ocol = o % 9;
      const bool sameBox = orow / 3 == r / 3 && ocol / 3 == c / 3;
      if (o != s && (orow == r || ocol == c || sameBox)) t.peers[s][n++] = static_cast<uint8_t>(o);
    }
  }
  return t;
}

inline constexpr UnitTables kUnits = MakeUnitTables();

// Set bits of nine bits, by table: the portable build has no popcount instruction, and the
// library call it would make instead costs more than the count.
struct BitCounts {
  uint8_t of[512];
};
constexpr BitCounts MakeBitCounts() {
  BitCounts t{};
  for (int m = 1; m < 512; ++m) t.of[m] = static_cast<uint8_t>(t.of[m >> 1] + (m & 1));
  return t;
}
inline constexpr BitCounts kBitCounts = MakeBitCounts();
inline int CountBits(uint16_t nineBits) {
  return kBitCounts.of[nineBits & 511];
}

}  // namespace kw
