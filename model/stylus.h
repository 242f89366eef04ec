// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Taps on the board and the number pad, from the stylus or the keys: all of play happens here.
// Every tap once the game is solved is ignored.
#include <cstdint>

#include "model/game_state.h"

namespace kw {

// Selects the Cell (col, row) unless it holds a given digit; records the Cell being left when its
// lit pad keys changed while it was selected.
void HandleBoardTap(GameState& g, int col, int row);
// Pad key 0..8 (digit key + 1) changes the selected Cell, then checks for completion.
void HandlePadTap(GameState& g, int key);
// Empties the selected Cell, its digit or all its candidates: a change recorded as a pad key's is,
// when the selection moves on.
void ClearSelectedCell(GameState& g);

}  // namespace kw
