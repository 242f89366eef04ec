// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Duplicate flags: derived data on the Board, recomputed before every repaint while the option
// is on and removed when it is switched off.
#include "model/game_state.h"

namespace kw {

// Afterwards an entered digit is flagged exactly when one of its units holds, itself included, two
// or more of that digit (given, entered or flagged) or of pencil cells listing it; a pencil mark is
// flagged exactly when one of its Cell's units holds the digit placed. Earlier flags do not matter.
void MarkDuplicates(GameState& g);
// The step before every repaint: marks the duplicates while that option is on.
void RefreshDuplicateFlags(GameState& g);
// Every flagged digit back to the entered digit, every flagged mark back to a plain candidate.
void ClearDuplicateFlags(GameState& g);

}  // namespace kw
