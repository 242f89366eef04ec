#pragma once
// The shuffled grid laid step by step, one whole-grid transformation at a time: the reference the
// fast grid layer is checked and measured against. Not part of the game.
#include "generator/shuffle.h"

namespace kw {

void LayShuffledGridPlain(GameState& g);
void BuildSolutionGridPlain(GameState& g, int target);

}  // namespace kw
