// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/clues.h"

#include <algorithm>

#include "generator/draws.h"
#include "model/game_state.h"

namespace kw {
namespace {

// The Cells being emptied, on a laid Board.
struct BoardCells {
  Board& board;
  static constexpr int At(int col, int row) { return CellIndex(col, row); }
  bool Filled(int at) const { return board[at].code != kEmpty; }
  void EmptyIf(int at, bool take) { board[at].code = take ? kEmpty : board[at].code; }
  int Count() const {
    int filled = 0;
    for (const Cell& cell : board) filled += cell.code != kEmpty;
    return filled;
  }
};

// The same Cells on a grid not laid: a set of the base-grid Cells they come from.
struct BaseCells {
  const ShuffledGrid& grid;
  CellSet filled = CellSet::All();
  int At(int col, int row) const { return grid.BaseCell(col, row); }
  bool Filled(int at) const { return filled.Has(at); }
  void EmptyIf(int at, bool take) { filled.RemoveIf(at, take); }
  int Count() const { return filled.Count(); }
};

// A step takes two draws for its pick, one more that is not used, and one for each of the six
// partners, the last steps fewer.
constexpr int kMostStepDraws = 9;

// The draws of one step read straight from the state where the step began, each a jump of k steps
// from it, so that none waits for the one before.
struct StepDrawsFromState {
  uint32_t state;
  int At(int k) const { return RawOf(JumpState(state, k)); }
  void Skip(int taken) { state = JumpState(state, taken); }
};

// The same from a script, which gives its values only in order: each is fetched when first read,
// and those that the step took without reading them when it moves on.
struct StepDrawsFromSource {
  RandomSource& rs;
  int fetched[kMostStepDraws] = {};
  int count = 0;
  int At(int k) {
    while (count < k) fetched[count++] = NextRandom(rs);
    return fetched[k - 1];
  }
  void Skip(int taken) {
    while (count < taken) fetched[count++] = NextRandom(rs);
    count = 0;
  }
};

template <typename Cells, typename Draws>
void Thin(Cells& cells, int target, Draws& draws) {
  cells.EmptyIf(cells.At(4, 4), true);
  int filled = cells.Count();

  while (filled > target) {
    // First draw the row, then the column; the draw of 9 (raw value 32767 only) counts as 8.
    const int r = std::min(DrawNine(draws.At(1)), 8);
    const int c = std::min(DrawNine(draws.At(2)), 8);
    const int picked = cells.At(c, r);
    if (!cells.Filled(picked)) {
      draws.Skip(2);
      continue;
    }
    cells.EmptyIf(picked, true);
    if (--filled == target) return draws.Skip(2);

    int taken = 3;  // the third is taken and not used
    // The images under the symmetries of the square, the half turn left out.
    const int partners[6] = {cells.At(8 - c, r), cells.At(c, 8 - r), cells.At(8 - r, 8 - c),
                             cells.At(8 - r, c), cells.At(r, 8 - c), cells.At(r, c)};
    for (const int p : partners) {
      // Drawn whether or not the partner is still filled. Whether it is emptied is random, so
      // it is computed rather than branched on.
      const bool emptied = DrawTen(draws.At(++taken)) != 0;
      const bool take = emptied & cells.Filled(p);
      cells.EmptyIf(p, take);
      filled -= take;
      if (filled == target) return draws.Skip(taken);
    }
    draws.Skip(taken);
  }
}

// From the source's script where it has one, else from its state.
template <typename Cells>
void Thin(Cells& cells, int target, RandomSource& rs) {
  if (rs.script) {
    StepDrawsFromSource draws{rs};
    Thin(cells, target, draws);
    return;
  }
  StepDrawsFromState draws{rs.state};
  Thin(cells, target, draws);
  rs.state = draws.state;
}

}  // namespace

void RemoveClues(GameState& g, int target) {
  BoardCells cells{g.board};
  Thin(cells, target, g.random);
}

CellSet CutClues(const ShuffledGrid& grid, int target, RandomSource& rs) {
  BaseCells cells{grid};
  Thin(cells, target, rs);
  return cells.filled;
}

}  // namespace kw
