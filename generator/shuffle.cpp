// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/clues.h"
#include "generator/solution_grid.h"
#include "model/game_state.h"

namespace kw {

void LayShuffledGrid(GameState& g, GridOrigin& origin) {
  const ShuffledGrid grid = ShuffleGrid(g.random);
  LayGrid(g, grid, CellSet::All());
  origin = OriginOf(grid);
}

void LayShuffledGrid(GameState& g) {
  LayGrid(g, ShuffleGrid(g.random), CellSet::All());
}

void BuildSolutionGrid(GameState& g, int target, GridOrigin& origin) {
  // The shuffle is a statement of its own because CutClues needs the finished grid and takes the
  // same g.random, so its turn comes after the shuffle's draws.
  const ShuffledGrid grid = ShuffleGrid(g.random);
  LayGrid(g, grid, CutClues(grid, target, g.random));
  origin = OriginOf(grid);
}

// Makes the same calls on g.random as the overload above, without reporting the origin.
void BuildSolutionGrid(GameState& g, int target) {
  const ShuffledGrid grid = ShuffleGrid(g.random);
  LayGrid(g, grid, CutClues(grid, target, g.random));
}

}  // namespace kw
