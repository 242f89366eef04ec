// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/clues.h"

#include "generator/draws.h"
#include "generator/solution_grid.h"

namespace kw {

CellSet RemoveClues(const ShuffledGrid& grid, int target, RandomSource& rs) {
  StateDraws draws{rs.state};
  const CellSet filled = RemoveClues(grid, target, draws);
  rs.state = draws.state;
  return filled;
}

}  // namespace kw
