// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Turns a shuffled full grid into a candidate puzzle by emptying Cells in symmetric groups.
#include "generator/cell_set.h"

namespace kw {

struct RandomSource;
struct ShuffledGrid;

// Empties the centre Cell, then picked Cells with up to six of their mirror images, until exactly
// target Cells are filled; uniqueness is not looked at here. The grid is not laid yet, so the
// Cells left filled come back as base-grid Cells (ShuffledGrid::BaseCell). Held to the
// step-by-step RemoveCluesPlain by
// FastFormsTest.LaidGridAndCandidateMatchTheStepByStepFormForManySeeds.
CellSet RemoveClues(const ShuffledGrid& grid, int target, RandomSource& rs);

}  // namespace kw
