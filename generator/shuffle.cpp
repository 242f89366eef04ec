#include "generator/shuffle.h"

#include "generator/clues.h"
#include "model/game_state.h"

namespace kw {
void BuildSolutionGrid(GameState& g, int target) {
  LayShuffledGrid(g);
  RemoveClues(g, target);
}

void BuildSolutionGrid(GameState& g, int target, GridOrigin& origin) {
  LayShuffledGrid(g, origin);
  RemoveClues(g, target);
}

}  // namespace kw
