#pragma once
// How an aid that changes the Board ends: one history step at the selection.
#include "model/game_state.h"
#include "model/history.h"

namespace kw {

// A solved game records nothing more, so undo and redo stay off until the next game: neither aid
// can change a solved Board (every Cell already holds its right digit), and a step recorded here
// would only hold the completing press, which undo would take back into an incomplete Board that
// no longer accepts presses.
inline void RecordAidStep(GameState& g) {
  if (g.solvedFlag != 0) return;
  RecordMove(g, g.selection.col, g.selection.row);
}

}  // namespace kw
