#pragma once
// Turns the full grid on the Board into a candidate puzzle by emptying Cells in symmetric groups.
namespace kw {

struct GameState;

// Empties the centre Cell, then picked Cells with up to six of their mirror images, until exactly
// target Cells are filled. Uniqueness is not looked at here.
void RemoveClues(GameState& g, int target);

}  // namespace kw
