// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The desktop's keys, beside the accelerator table: command keys, the desktop window's own keys
// (F10, F11, Escape) and the keys of the board.
#include <cstdint>
#include <string>

#include "app/shell.h"

namespace kw {

// A key-down message on the main window.
void HandleKeyDown(Shell& shell, uint32_t key, uint32_t modifiers);
// The key that gives a command, as a menu shows it beside the item ("Ctrl+S"); empty for none.
std::string ShortcutOf(int command);

}  // namespace kw
