#include "model/stylus.h"

#include <algorithm>

#include "model/completion.h"
#include "model/history.h"

namespace kw {

namespace {

// Each axis of the board is three bands of 74 pixels; inside a band the Cells take 25, 25 and 24,
// so a press on a box line belongs to the first Cell of the next box.
int BoardIndexAt(int pixel, int origin) {
  const int offset = pixel - origin;
  return 3 * (offset / 74) + (offset % 74) / 25;
}

// Nine keys of 24.666 pixels from x = 9, kept in integers.
int PadKeyAt(int x) {
  return std::min(8, (x - 9) * 1000 / 24666);
}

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
  if (left == 1) SetCode(cell, static_cast<uint8_t>(lastDigit + kEnteredBase));
}

}  // namespace

void HandleStylusDown(GameState& g, uint16_t x, uint16_t y) {
  // There is no tap-and-hold recogniser here; a hold is handled like a tap anyway.
  if (g.solvedFlag != 0) return;
  if (x < 10 || x > 230) return;
  if (y >= 3 && y <= 223) {
    HandleBoardTap(g, BoardIndexAt(x, 9), BoardIndexAt(y, 2));
  } else if (y >= 246 && y <= 266) {
    HandlePadTap(g, PadKeyAt(x));
  }
}

void HandleBoardTap(GameState& g, int col, int row) {
  if (IsGiven(CellAt(g, col, row).code)) return;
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
  if (IsGiven(cell.code)) return;
  g.pad.beforeChange = PadFlagsOf(cell);
  const int digit = key + 1;
  if (cell.code == kEmpty) {
    SetCode(cell, static_cast<uint8_t>(digit + kEnteredBase));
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

}  // namespace kw
