// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Keys played on the board as taps: a digit as the pad key of that digit, an arrow or Tab as a
// tap on the next Cell that way that can be selected, Delete, Backspace and 0 as emptying the
// selected Cell. Plain arithmetic on the board, so the rules' tests can press keys without a
// display.
#include <cstdint>

#include "model/stylus.h"
#include "platform/platform.h"

namespace kw {

// The selection moves over givens, since a tap on one does nothing, and stops at the board's
// edge: with no selectable Cell left that way the key does nothing.
inline void MoveSelection(GameState& g, int dCol, int dRow) {
  for (int c = g.selection.col + dCol, r = g.selection.row + dRow;
       c >= 0 && c < 9 && r >= 0 && r < 9; c += dCol, r += dRow) {
    if (!IsGiven(CellAt(g, c, r).code)) {
      HandleBoardTap(g, c, r);
      return;
    }
  }
}

// Tab goes on to the next selectable Cell in reading order and Shift+Tab back, round from the
// last to the first: so every open Cell is reached by keys, also one whose row and column hold
// only givens, which no arrow reaches or leaves.
inline void StepSelection(GameState& g, int step) {
  const int from = g.selection.row * 9 + g.selection.col;
  for (int k = 1; k < 81; ++k) {
    const int at = (from + step * k + 81) % 81;
    if (!IsGiven(CellAt(g, at % 9, at / 9).code)) {
      HandleBoardTap(g, at % 9, at / 9);
      return;
    }
  }
}

// A key-down with its modifier bits; false for keys that are not the board's (with Ctrl or Alt
// none is).
inline bool PlayKey(GameState& g, uint32_t key, uint32_t modifiers) {
  if (modifiers & (plat::kModCtrl | plat::kModAlt)) return false;
  int digit = -1;
  if (key >= '0' && key <= '9') digit = static_cast<int>(key - '0');
  if (key >= plat::kKeyNumpad0 && key <= plat::kKeyNumpad0 + 9)
    digit = static_cast<int>(key - plat::kKeyNumpad0);
  if (digit > 0) {
    HandlePadTap(g, digit - 1);
  } else if (digit == 0 || key == plat::kKeyDelete || key == plat::kKeyBack) {
    ClearSelectedCell(g);
  } else if (key == plat::kKeyLeft) {
    MoveSelection(g, -1, 0);
  } else if (key == plat::kKeyRight) {
    MoveSelection(g, 1, 0);
  } else if (key == plat::kKeyUp) {
    MoveSelection(g, 0, -1);
  } else if (key == plat::kKeyDown) {
    MoveSelection(g, 0, 1);
  } else if (key == plat::kKeyTab) {
    StepSelection(g, modifiers & plat::kModShift ? -1 : 1);
  } else {
    return false;
  }
  return true;
}

}  // namespace kw
