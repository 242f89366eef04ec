// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Turns the full grid on the Board into a candidate puzzle by emptying Cells in symmetric groups.
#include "generator/cell_set.h"
#include "generator/solution_grid.h"

namespace kw {

struct GameState;
struct RandomSource;

// Empties the centre Cell, then picked Cells with up to six of their mirror images, until exactly
// target Cells are filled. Uniqueness is not looked at here.
void RemoveClues(GameState& g, int target);
// The same on a shuffled grid not laid yet, with the same draws: the base-grid Cells left filled.
CellSet CutClues(const ShuffledGrid& grid, int target, RandomSource& rs);

}  // namespace kw
