// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Draws the board, the number pad, the status line and the banner, each mode its own small part.
#include <string>

#include "model/game_state.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace kw {

// A repaint request on the main window: the duplicate flags, which the painter shows, are
// brought up to date first while they are marked, then the mode's part is drawn.
void PaintWindow(GameState& g, const Ui& ui, plat::Handle window, RepaintMode mode);
// Draws what the mode selects; it only reads the game, so it also draws off-screen pictures.
void PaintBoard(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode);
void PaintCell(const GameState& g, const Ui& ui, plat::Dc dc, int col, int row, int left, int top);

// Which Cells and pad keys a mode redraws.
bool ModeRedrawsCell(const GameState& g, RepaintMode mode, int col, int row);
bool ModeDrawsPadKey(const GameState& g, RepaintMode mode, int key);

std::string ClockText(const GameClock& clock);
// A digit the player put in Cell (col, row) that differs from the solution, while wrong values
// are marked: drawn in the wrong colour and told to a screen reader as wrong.
bool MarkedWrong(const GameState& g, int col, int row);

}  // namespace kw
