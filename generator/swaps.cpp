// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/swaps.h"

#include <array>
#include <cstdint>
#include <span>

namespace kw {
namespace {

// Every set of the base grid on which two digits can trade places and that no smaller such set
// divides. For digits a and b, each row holds one a and one b; trading them in one row forces the
// trade in the column and the box of each of the two Cells, and so on: the sets are the groups of
// rows linked that way, each with its a and b Cells. Shuffling moves these sets with the Cells.
struct SwapSets {
  std::array<CellSet, 36 * 4> sets{};  // a pair's rows fall into at most four groups of two or more
  int count = 0;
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
struct LineSets {
  std::array<CellSet, 2 * 9 * 4> sets{};  // a cycle has two columns at least: four per pair
  int count = 0;
};

constexpr LineSets MakeLineSets() {
  LineSets out;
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

constexpr SwapSets kSwapSets = MakeSwapSets();
constexpr LineSets kLineSets = MakeLineSets();

bool AnyOnGaps(std::span<const CellSet> sets, const CellSet& filled) {
  bool found = false;
  // Not stopping at the first: the whole table is tested in one branch-free sweep.
  for (const CellSet& set : sets) found |= ((set.low & filled.low) | (set.high & filled.high)) == 0;
  return found;
}

}  // namespace

CellSet FilledBaseCells(const Board& puzzle, const GridOrigin& origin) {
  // Without branches: which Cells are filled, and where they came from, is random.
  CellSet filled;
  for (int i = 0; i < 81; ++i) {
    const uint64_t bit = uint64_t{puzzle[i].code != kEmpty} << (origin[i] & 63);
    const uint64_t high = 0 - uint64_t{origin[i] >= 64};
    filled.low |= bit & ~high;
    filled.high |= bit & high;
  }
  return filled;
}

std::span<const CellSet> DigitSwapSets() {
  return {kSwapSets.sets.data(), static_cast<size_t>(kSwapSets.count)};
}
std::span<const CellSet> LineSwapSets() {
  return {kLineSets.sets.data(), static_cast<size_t>(kLineSets.count)};
}

bool HasDigitSwapOnGaps(const CellSet& filled) {
  return AnyOnGaps(DigitSwapSets(), filled);
}
bool HasLineSwapOnGaps(const CellSet& filled) {
  return AnyOnGaps(LineSwapSets(), filled);
}
bool HasDigitSwapOnGaps(const Board& puzzle, const GridOrigin& origin) {
  return HasDigitSwapOnGaps(FilledBaseCells(puzzle, origin));
}

}  // namespace kw
