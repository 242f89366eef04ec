// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// How an aid that changes the Board ends: one history step at the selection.
#include "model/game_state.h"
#include "model/history.h"

namespace kw {

// Recorded always, as every aid is; but a solved game keeps undo and redo off until the next game.
// Undo there would take the completing press back into an incomplete Board that accepts no more
// presses, with its clock stopped.
inline void RecordAidStep(GameState& g) {
  RecordMove(g, g.selection.col, g.selection.row);
  if (!g.solvedFlag) return;
  EnableUndo(g.screen, false);
  EnableRedo(g.screen, false);
}

}  // namespace kw
