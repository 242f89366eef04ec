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
#include <span>

#include "generator/cell_set.h"
#include "generator/solution_grid.h"
#include "model/cell.h"

namespace kw {

// The filled Cells of a candidate cut from the grid laid with this origin, as base-grid Cells.
CellSet FilledBaseCells(const Board& puzzle, const GridOrigin& origin);

// The sets, none of which a smaller one of its kind divides.
std::span<const CellSet> DigitSwapSets();
std::span<const CellSet> LineSwapSets();

bool HasDigitSwapOnGaps(const CellSet& filled);
bool HasLineSwapOnGaps(const CellSet& filled);
bool HasDigitSwapOnGaps(const Board& puzzle, const GridOrigin& origin);

}  // namespace kw
