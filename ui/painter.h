#pragma once
// Draws the board, the number pad, the status line and the banner, each mode its own small part.
#include <string>

#include "model/game_state.h"
#include "platform/platform.h"
#include "ui/color_scheme.h"

namespace kw {

// Recomputes duplicate flags when that marking is on, then draws what the mode selects.
void PaintWindow(GameState& g, const Ui& ui, plat::Dc dc, int mode);
void PaintBoard(const GameState& g, const Ui& ui, plat::Dc dc, int mode);
void PaintCell(const GameState& g, const Ui& ui, plat::Dc dc, int col, int row, int left, int top);

// Which Cells and pad keys a mode redraws.
bool ModeRedrawsCell(const GameState& g, int mode, int col, int row);
bool ModeDrawsPadKey(const GameState& g, int mode, int key);

std::string ClockText(const GameClock& clock);

}  // namespace kw
