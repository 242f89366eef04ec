/*
 * Builds a puzzle grid directly on the Board of a GameState: the base grid is written, reworked by
 * kShuffleRounds rounds of one transformation and two line swaps each, then thinned by clue
 * removal.
 */
#include "generator/reference/shuffle_plain.h"

#include "generator/clues.h"
#include "generator/random.h"
#include "model/game_state.h"

namespace kw {

void LayShuffledGridPlain(GameState& g) {
  ClearBoard(g);
  WriteBaseGrid(g.board);
  for (int i = 0; i < kShuffleRounds; ++i) {
    const ShuffleRound round = DrawShuffleRound(g.random);
    switch (round.transformation) {
      case kMirrorValues:
        MirrorValues(g.board);
        break;
      case kShiftValues:
        ShiftValues(g.board, round.shift);
        break;
      case kMirrorLeftRight:
        MirrorLeftRight(g.board);
        break;
      case kMirrorTopBottom:
        MirrorTopBottom(g.board);
        break;
      case kRotateHalfTurn:
        RotateHalfTurn(g.board);
        break;
      case kReflectAntiDiagonal:
        ReflectAntiDiagonal(g.board);
        break;
      case kRotateClockwise:
        RotateClockwise(g.board);
        break;
      case kRotateCounterClockwise:
        RotateCounterClockwise(g.board);
        break;
      case kTranspose:
        Transpose(g.board);
        break;
      // A draw of kNoTransformation (9) ends up here; the round's line swaps below still run.
      default:
        break;
    }
    // The drawn lines are numbered on the grid as transformed, so swapping first would exchange
    // other rows and columns.
    SwapRows(g.board, round.rowA, round.rowB);
    SwapColumns(g.board, round.colA, round.colB);
  }
}

void BuildSolutionGridPlain(GameState& g, int target) {
  LayShuffledGridPlain(g);
  RemoveClues(g, target);
}

}  // namespace kw
