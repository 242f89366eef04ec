// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The aid that writes the solution onto the Board.
#include "model/game_state.h"

namespace kw {

// Every Cell but the givens becomes the entered right digit; recorded as one history step (undo
// and redo stay off on a solved game). The game is not ended: no completion check, no repaint.
void RevealSolution(GameState& g);

}  // namespace kw
