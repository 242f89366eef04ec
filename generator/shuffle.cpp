#include "generator/shuffle.h"

#include "generator/clues.h"
#include "model/game_state.h"
#include "model/random.h"

namespace kw {
ShuffleRound DrawShuffleRound(RandomSource& rs) {
  ShuffleRound round;
  round.transformation = RandomDraw(rs, 9.0);
  if (round.transformation == kShiftValues) round.shift = RandomDraw(rs, 8.99);
  // A band (or stack) 0..2, then two offsets 0, -1 or -2 within it: both lines share the band.
  int band = RandomDraw(rs, 2.99);
  round.rowA = 3 * band - RandomDraw(rs, -2.99);
  round.rowB = 3 * band - RandomDraw(rs, -2.99);
  band = RandomDraw(rs, 2.99);
  round.colA = 3 * band - RandomDraw(rs, -2.99);
  round.colB = 3 * band - RandomDraw(rs, -2.99);
  return round;
}

void BuildSolutionGrid(GameState& g, int target) {
  LayShuffledGrid(g);
  RemoveClues(g, target);
}

void BuildSolutionGrid(GameState& g, int target, GridOrigin& origin) {
  LayShuffledGrid(g, origin);
  RemoveClues(g, target);
}

}  // namespace kw
