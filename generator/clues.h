// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Turns a shuffled full grid into a candidate puzzle by emptying Cells in symmetric groups.
#include <algorithm>

#include "generator/cell_set.h"
#include "generator/draws.h"
#include "generator/solution_grid.h"

namespace kw {

struct RandomSource;

// Empties the centre Cell, then picked Cells with up to six of their mirror images, until exactly
// target Cells are filled; uniqueness is not looked at here. The grid is not laid yet, so the
// Cells left filled come back as base-grid Cells (ShuffledGrid::BaseCell). Held to the
// step-by-step RemoveCluesPlain by
// FastFormsTest.LaidGridAndCandidateMatchTheStepByStepFormForManySeeds.
CellSet RemoveClues(const ShuffledGrid& grid, int target, RandomSource& rs);
// The same from any source of raw values with Next() (generator/draws.h); the game's takes them
// from a RandomSource's state. The Cells are emptied in the set of base-grid Cells they come from,
// so that the grid need not be laid for a candidate that the quick proofs reject.
template <typename Draws>
CellSet RemoveClues(const ShuffledGrid& grid, int target, Draws& draws) {
  CellSet filled = CellSet::All();
  filled.RemoveIf(grid.BaseCell(4, 4), true);
  int count = filled.Count();

  while (count > target) {
    // First draw the row, then the column; the draw of 9 (raw value 32767 only) counts as 8.
    const int r = std::min(DrawNine(draws.Next()), 8);
    const int c = std::min(DrawNine(draws.Next()), 8);
    const int picked = grid.BaseCell(c, r);
    if (!filled.Has(picked)) continue;
    filled.RemoveIf(picked, true);
    if (--count == target) break;

    draws.Next();  // taken and not used
    // The images under the symmetries of the square, the half turn left out.
    const int partners[6] = {grid.BaseCell(8 - c, r),     grid.BaseCell(c, 8 - r),
                             grid.BaseCell(8 - r, 8 - c), grid.BaseCell(8 - r, c),
                             grid.BaseCell(r, 8 - c),     grid.BaseCell(r, c)};
    for (const int p : partners) {
      // Drawn whether or not the partner is still filled. Whether it is emptied is random, so it
      // is computed rather than branched on.
      const bool emptied = DrawTen(draws.Next()) != 0;
      const bool take = emptied & filled.Has(p);
      filled.RemoveIf(p, take);
      count -= take;
      if (count == target) return filled;
    }
  }
  return filled;
}

}  // namespace kw
