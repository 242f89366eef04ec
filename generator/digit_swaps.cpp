#include "generator/digit_swaps.h"

#include <array>
#include <cstdint>

namespace kw {
namespace {

// A set of base-grid Cells, bit c * 9 + r.
struct CellSet {
  uint64_t low = 0, high = 0;  // Cells 0..63, 64..80
  constexpr void Add(int cell) { (cell < 64 ? low : high) |= uint64_t{1} << (cell & 63); }
};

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

constexpr SwapSets kSwapSets = MakeSwapSets();

}  // namespace

bool HasDigitSwapOnGaps(const Board& puzzle, const GridOrigin& origin) {
  CellSet filled;  // in base-grid Cells
  for (int i = 0; i < 81; ++i) {
    if (puzzle[i].code != kEmpty) filled.Add(origin[i]);
  }
  for (int k = 0; k < kSwapSets.count; ++k) {
    const CellSet& set = kSwapSets.sets[k];
    if ((set.low & filled.low) == 0 && (set.high & filled.high) == 0) return true;
  }
  return false;
}

}  // namespace kw
