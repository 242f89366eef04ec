// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The aid that fills every open Cell with what its row, column and box still allow.
#include "model/game_state.h"

namespace kw {

// Every empty or pencil cell becomes empty (no digit left), the entered digit (one left) or a
// pencil cell with exactly the digits left, all computed from the Board as it was before; then the
// run is recorded as one history step (undo and redo stay off on a solved game). No repaint, no
// completion check.
void FillPossibleValues(GameState& g);

}  // namespace kw
