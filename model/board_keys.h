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

// The next Cell that can be selected after (col, row) in reading order (`step` 1) or back (-1),
// row by row, or column by column with `byColumns`; with `round`, from the last to the first.
// -1 when there is none.
inline int NextOpenCell(const Board& board, int col, int row, int step, bool byColumns,
                        bool round) {
  const int from = byColumns ? col * 9 + row : row * 9 + col;
  for (int k = 1; k < 81; ++k) {
    int at = from + step * k;
    if (round) at = (at + 81) % 81;
    if (at < 0 || at > 80) return -1;
    const int c = byColumns ? at / 9 : at % 9, r = byColumns ? at % 9 : at / 9;
    if (!IsGiven(board[CellIndex(c, r)].code)) return CellIndex(c, r);
  }
  return -1;
}

// An arrow selects the next open Cell that way in its own line, passing over givens, since a tap
// on one does nothing. At the line's end it goes on as reading does: Right to the first open Cell
// of the next row that has one, Left to the last of the row before, Down to the top open Cell of
// the next column, Up to the bottom one of the column before. So Right alone passes every open
// Cell and Left every one back: none is out of the arrows' reach, also one alone among givens in
// its row and column. Past the first and the last open Cell the key does nothing.
inline void MoveSelection(GameState& g, int dCol, int dRow) {
  const int at =
      NextOpenCell(g.board, g.selection.col, g.selection.row, dCol + dRow, dRow != 0, false);
  if (at >= 0) HandleBoardTap(g, ColOf(at), RowOf(at));
}

// Tab goes on to the next selectable Cell in reading order and Shift+Tab back, round from the
// last to the first.
inline void StepSelection(GameState& g, int step) {
  const int at = NextOpenCell(g.board, g.selection.col, g.selection.row, step, false, true);
  if (at >= 0) HandleBoardTap(g, ColOf(at), RowOf(at));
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
