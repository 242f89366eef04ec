#pragma once
// Stylus presses on the board and the number pad: all of play happens here.
#include <cstdint>

#include "model/game_state.h"

namespace kw {

// A press at client pixel (x, y). Presses outside the board and the pad, and every press once the
// game is solved, are ignored.
void HandleStylusDown(GameState& g, uint16_t x, uint16_t y);
// Selects the Cell (col, row) unless it holds a given digit; records the Cell being left when its
// lit pad keys changed while it was selected.
void HandleBoardTap(GameState& g, int col, int row);
// Pad key 0..8 (digit key + 1) changes the selected Cell, then checks for completion.
void HandlePadTap(GameState& g, int key);

}  // namespace kw
