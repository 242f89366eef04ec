// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Every command of the menu bar, the pop-up menus and the accelerator, and the game clock.
#include <cstdint>

#include "app/shell.h"

namespace kw {

int32_t HandleCommand(Shell& shell, uint32_t wParam, uint32_t lParam);
void TickClock(GameState& g);

}  // namespace kw
