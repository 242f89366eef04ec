// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/stylus.h"

#include "model/completion.h"
#include "model/history.h"

namespace kw {

namespace {

void TogglePencilMark(Cell& cell, int digit) {
  uint8_t& mark = cell.marks[digit - 1];
  if (mark == 0) {
    // Adding never turns a pencil cell into an entered digit, even a single candidate.
    mark = 1;
    return;
  }
  mark = 0;
  int left = 0;
  int lastDigit = 0;
  for (int k = 0; k < 9; ++k) {
    if (cell.marks[k] != 0) {
      ++left;
      lastDigit = k + 1;
    }
  }
  if (left == 1) SetCode(cell, EnteredCode(lastDigit));
}

}  // namespace

void HandleBoardTap(GameState& g, int col, int row) {
  if (g.solvedFlag || IsGiven(CellAt(g, col, row).code)) return;
  Selection& s = g.selection;
  g.pad.beforeChange = PadFlagsOf(SelectedCell(g));
  s.prevCol = s.col;
  s.prevRow = s.row;
  s.col = col;
  s.row = row;
  if (s.col == s.prevCol && s.row == s.prevRow) return;
  RequestRepaint(g.screen, kRepaintSelection);
  // The node keeps the Cell being left as its selection, so undo returns the player there.
  if (LitFlagsDiffer(g.pad.beforeChange, g.pad.atSelection)) RecordMove(g, s.prevCol, s.prevRow);
  g.pad.atSelection = PadFlagsOf(SelectedCell(g));
}

void HandlePadTap(GameState& g, int key) {
  Cell& cell = SelectedCell(g);
  if (g.solvedFlag || IsGiven(cell.code)) return;
  g.pad.beforeChange = PadFlagsOf(cell);
  const int digit = key + 1;
  if (cell.code == kEmpty) {
    SetCode(cell, EnteredCode(digit));
  } else if (cell.code == kPencil) {
    TogglePencilMark(cell, digit);
  } else {
    const int held = DigitOf(cell.code);
    SetCode(cell, held == digit ? kEmpty : kPencil);
    if (held != digit) {
      cell.marks[held - 1] = 1;
      cell.marks[digit - 1] = 1;
    }
  }
  RequestRepaint(g.screen, kRepaintCell);
  CheckCompletion(g);
}

void ClearSelectedCell(GameState& g) {
  Cell& cell = SelectedCell(g);
  if (g.solvedFlag || IsGiven(cell.code) || cell.code == kEmpty) return;
  g.pad.beforeChange = PadFlagsOf(cell);
  SetCode(cell, kEmpty);
  RequestRepaint(g.screen, kRepaintCell);
  // An emptied Cell never completes the Board: there is nothing to check.
}

}  // namespace kw
