// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Quick proofs that a candidate puzzle has a second solution, without searching. The candidate was
// cut from a full grid, which solves it; where some Cells, all empty in the candidate, can be
// refilled so that the grid stays valid, the refilled grid solves it as well. Two refillings are
// looked for:
// - two digits trade places on a set of Cells, with every row, column and box that holds one of
//   the two digits on the set holding the other there too;
// - two rows of one band (or two columns of one stack) trade their Cells in a set of columns (or
//   rows) on which both hold the same digits: every Cell stays in its box.
// Shuffling moves these sets with the Cells, so they are listed once, for the base grid.
#include <array>
#include <span>

#include "generator/cell_set.h"
#include "generator/solution_grid.h"
#include "model/cell.h"

namespace kw {

// Every set of the base grid on which two digits can trade places and that no smaller such set
// divides. For digits a and b, each row holds one a and one b; trading them in one row forces the
// trade in the column and the box of each of the two Cells, and so on: the sets are the groups of
// rows linked that way, each with its a and b Cells. Shuffling moves these sets with the Cells.
struct SwapSets {
  // A pair of digits' rows fall into at most four groups of two or more; a pair of lines' columns
  // (below) into at most four cycles, and there are fewer pairs of lines.
  std::array<CellSet, 36 * 4> sets{};
  int count = 0;
  constexpr std::span<const CellSet> All() const {
    return {sets.data(), static_cast<size_t>(count)};
  }
};

constexpr SwapSets MakeSwapSets() {
  SwapSets out;
  for (int a = 1; a <= 9; ++a) {
    for (int b = a + 1; b <= 9; ++b) {
      int colOf[2][9] = {};  // [digit a or b][row] -> column
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          if (kBaseGrid[r][c] == a) colOf[0][r] = c;
          if (kBaseGrid[r][c] == b) colOf[1][r] = c;
        }
      }
      // Union of rows: the a Cell of row r shares its column with the b Cell of some row, and
      // its box with the b Cell of some row.
      int group[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
      auto find = [&group](int r) {
        while (group[r] != r) r = group[r];
        return r;
      };
      for (int r = 0; r < 9; ++r) {
        for (int s = 0; s < 9; ++s) {
          const bool sameColumn = colOf[0][r] == colOf[1][s];
          const bool sameBox = colOf[0][r] / 3 == colOf[1][s] / 3 && r / 3 == s / 3;
          if (sameColumn || sameBox) group[find(r)] = find(s);
        }
      }
      for (int root = 0; root < 9; ++root) {
        if (find(root) != root) continue;
        CellSet set;
        for (int r = 0; r < 9; ++r) {
          if (find(r) != root) continue;
          set.Add(CellIndex(colOf[0][r], r));
          set.Add(CellIndex(colOf[1][r], r));
        }
        out.sets[out.count++] = set;
      }
    }
  }
  return out;
}

// For two rows of one band: column c holds in the second row the digit that the first row holds
// in column next[c]. A set of columns on which both rows hold the same digits is closed under
// next, so the smallest are its cycles. Columns of one stack likewise, with the grid transposed.
constexpr SwapSets MakeLineSets() {
  SwapSets out;
  for (int transposed = 0; transposed < 2; ++transposed) {
    const auto digit = [transposed](int line, int across) {
      return transposed ? kBaseGrid[across][line] : kBaseGrid[line][across];
    };
    const auto cell = [transposed](int line, int across) {
      return transposed ? CellIndex(line, across) : CellIndex(across, line);
    };
    for (int a = 0; a < 9; ++a) {
      for (int b = a + 1; b < 3 * (a / 3) + 3; ++b) {
        int next[9] = {};
        for (int c = 0; c < 9; ++c) {
          for (int d = 0; d < 9; ++d) {
            if (digit(a, d) == digit(b, c)) next[c] = d;
          }
        }
        bool seen[9] = {};
        for (int start = 0; start < 9; ++start) {
          if (seen[start]) continue;
          CellSet set;
          for (int c = start; !seen[c]; c = next[c]) {
            seen[c] = true;
            set.Add(cell(a, c));
            set.Add(cell(b, c));
          }
          out.sets[out.count++] = set;
        }
      }
    }
  }
  return out;
}

inline constexpr SwapSets kDigitSwapSets = MakeSwapSets();
inline constexpr SwapSets kLineSwapSets = MakeLineSets();

// True when one of the sets lies wholly on Cells that filled (base-grid Cells) leaves empty.
bool HasDigitSwapOnGaps(const CellSet& filled);
bool HasLineSwapOnGaps(const CellSet& filled);

}  // namespace kw
