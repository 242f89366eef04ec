// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The end of a game: the check after every pad change and the spiral sweep that follows success.
#include "model/game_state.h"

namespace kw {

// Ends the game when every Cell holds its right digit as a given or unflagged entered digit:
// disables redo and undo, sets solvedFlag and plays the finishing sweep.
void CheckCompletion(GameState& g);
// Walks the selection over the board in 193 repaints, from the outer ring to the centre Cell,
// each held on screen for a short fixed time.
void PlayFinishSweep(GameState& g);

}  // namespace kw
