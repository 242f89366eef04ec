// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The client area as a screen reader is told it, in the game's language: the board as a table of
// Cells, the pad's keys as buttons, the clock, the level and the solved banner as static texts, and
// the news of the board as the board's live text. Built from the game alone, so it can be checked
// without a display.
#include <string>
#include <vector>

#include "model/game_state.h"
#include "platform/platform.h"

namespace kw {

// The places of the items in the list: the board, its Cells row by row, the pad's keys, the
// clock, the level and, once the game is solved, the banner.
constexpr int kBoardItem = 0;
constexpr int CellItem(int col, int row) {
  return 1 + row * 9 + col;
}
constexpr int PadKeyItem(int key) {
  return 82 + key;
}
constexpr int kClockItem = 91;
constexpr int kLevelItem = 92;
constexpr int kBannerItem = 93;

std::vector<plat::AccessibleItem> AccessibleItemsOf(const GameState& g);
// What a screen reader says for a menu item: its text without the arrow or the dots that show
// what it leads to.
std::string SpokenMenuText(std::string text);

}  // namespace kw
