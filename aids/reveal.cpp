#include "aids/reveal.h"

#include "model/history.h"

namespace kw {

void RevealSolution(GameState& g) {
  for (int i = 0; i < 81; ++i) {
    if (!IsGiven(g.board[i].code)) SetCode(g.board[i], EnteredCode(g.solution[i]));
  }
  RecordMove(g, g.selection.col, g.selection.row);
}

}  // namespace kw
