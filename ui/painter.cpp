// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/painter.h"

#include "aids/duplicates.h"
#include "resources/strings.h"
#include "ui/layout.h"

namespace kw {

namespace {

// Draws the game into a device context, limited to what a repaint mode needs. PaintWindow
// refreshes the duplicate flags and hands over to PaintBoard, which paints Cells, pad, separators,
// status line and banner in that order. The order matters: PaintPad leaves behind the text colour
// the later steps use, and the banner goes on top of the Cells. ModeRedrawsCell and
// ModeDrawsPadKey pick the Cells and keys to redraw, with brushes and colours taken from the Ui.
bool EvenBox(int col, int row) {
  return (col / 3 + row / 3) % 2 == 0;
}

plat::Object CellBrush(const GameState& g, const DrawingObjects& o, int col, int row) {
  const Selection& s = g.selection;
  // Tested first, because the selected Cell also lies in its own column, row and box and would
  // otherwise get a highlight brush.
  if (col == s.col && row == s.row) return o.selectedBrush;
  if (col == s.col || row == s.row || BoxOf(col, row) == BoxOf(s.col, s.row)) {
    return EvenBox(col, row) ? o.evenHighlightBrush : o.oddHighlightBrush;
  }
  return EvenBox(col, row) ? o.evenBoxBrush : o.oddBoxBrush;
}

// Whether a selection step from b to a can change the fill of Cell (col, row) through a's lines.
bool ChangedByStep(int col, int row, int aCol, int aRow, int bCol, int bRow) {
  // Inside a's box the fill can change only if b is in another box; outside it, only if b is off
  // the column or row of a that the Cell lies on. Stepping from (2, 1) to (3, 1), Cell (3, 8)
  // gains the highlight through its column, while (8, 1) keeps it through row 1 and is skipped.
  // ModeRedrawsCell asks both ways round, to catch Cells that gain the highlight and those that
  // lose it.
  const bool inBox = BoxOf(col, row) == BoxOf(aCol, aRow);
  if (inBox) return BoxOf(bCol, bRow) != BoxOf(aCol, aRow);
  return (col == aCol && bCol != aCol) || (row == aRow && bRow != aRow);
}

std::string TwoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

// The trailing blanks are drawn on the background colour like the digits, so they wipe what a
// wider earlier time left on the right.
std::string ClockText(const GameClock& clock) {
  return TwoDigits(clock.hours) + ":" + TwoDigits(clock.minutes) + ":" + TwoDigits(clock.seconds) +
         "    ";
}

bool MarkedWrong(const GameState& g, int col, int row) {
  const uint8_t code = CellAt(g, col, row).code;
  return IsPlayerDigit(code) && g.settings.wrongValuesFlag == 1 &&
         DigitOf(code) != g.solution[CellIndex(col, row)];
}

bool ModeRedrawsCell(const GameState& g, RepaintMode mode, int col, int row) {
  const Selection& s = g.selection;
  switch (mode) {
    case kRepaintFull:
      return true;
    case kRepaintCell:
      // A digit clashes only with Cells in its column, row or box, so a changed value can alter
      // duplicate colours nowhere else.
      return col == s.col || row == s.row || BoxOf(col, row) == BoxOf(s.col, s.row);
    case kRepaintSelection:
      if ((col == s.col && row == s.row) || (col == s.prevCol && row == s.prevRow)) return true;
      return ChangedByStep(col, row, s.col, s.row, s.prevCol, s.prevRow) ||
             ChangedByStep(col, row, s.prevCol, s.prevRow, s.col, s.row);
    default:
      return false;
  }
}

bool ModeDrawsPadKey(const GameState& g, RepaintMode mode, int key) {
  if (mode == kRepaintFull || mode == kRepaintFinishStart) return true;
  if (mode != kRepaintSelection && mode != kRepaintCell && mode != kRepaintSolvedBanner)
    return false;
  // Once the game is solved, these partial modes leave the pad alone; a full or finish-start
  // repaint then draws all nine keys, unlit.
  if (g.solvedFlag) return false;
  const uint8_t code = SelectedCell(g).code;
  const bool lit = PadFlagsOf(SelectedCell(g))[key] != 0;
  const bool shown = g.pad.beforeChange[key] != 0;
  return lit != shown || (!lit && IsPlayerDigit(code));
}

void PaintCell(const GameState& g, const Ui& ui, plat::Dc dc, int col, int row, int left, int top) {
  const Cell& cell = CellAt(g, col, row);
  const ColorScheme& c = ui.objects.colors;
  if (cell.code == kEmpty) return;
  if (cell.code == kPencil) {
    plat::SelectObject(dc, ui.fonts.markFont);
    for (int k = 0; k < 9; ++k) {
      if (cell.marks[k] == 0) continue;
      // A mark of 1 is plain, another non-zero value a duplicate. For k = 5 the text is 6, and
      // MarkRect puts it 16 pixels right of and 9 below the Cell's corner.
      plat::SetTextColor(dc, cell.marks[k] == 1 ? c.enteredColor : c.duplicateColor);
      plat::DrawText(dc, std::to_string(k + 1), MarkRect(left, top, k), plat::kAlignCenter);
    }
    return;
  }
  plat::SelectObject(dc, ui.fonts.digitFont);
  const int digit = DigitOf(cell.code);
  plat::Color color = c.givenColor;
  if (!IsGiven(cell.code)) color = IsEntered(cell.code) ? c.enteredColor : c.duplicateColor;
  // Comes last so that wrong wins over both the entered and the duplicate colour.
  if (MarkedWrong(g, col, row)) color = c.wrongColor;
  plat::SetTextColor(dc, color);
  plat::DrawText(dc, std::to_string(digit), DigitRect(left, top), plat::kAlignCenter);
}

namespace {

// The banner line and its blank-out share the banner rectangle and its look.
void DrawBannerText(const Ui& ui, plat::Dc dc, const std::string& text) {
  plat::SelectObject(dc, ui.fonts.digitFont);
  plat::SetBkMode(dc, true);
  plat::SetBkColor(dc, ui.objects.colors.backgroundColor);
  plat::DrawText(dc, text, kBannerRect, plat::kAlignTopCenter);
  plat::SetBkMode(dc, false);
}

// Box by box, and row by row inside each box.
void PaintCells(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode) {
  plat::SelectObject(dc, ui.objects.thinPen);
  for (int boxRow = 0; boxRow < 3; ++boxRow) {
    for (int boxCol = 0; boxCol < 3; ++boxCol) {
      for (int r = 3 * boxRow; r < 3 * boxRow + 3; ++r) {
        for (int c = 3 * boxCol; c < 3 * boxCol + 3; ++c) {
          if (!ModeRedrawsCell(g, mode, c, r)) continue;
          const int left = CellLeft(c), top = CellTop(r);
          plat::SelectObject(dc, CellBrush(g, ui.objects, c, r));
          plat::Rectangle(dc, left, top, left + kCellSize, top + kCellSize);
          PaintCell(g, ui, dc, c, r, left, top);
        }
      }
    }
  }
}

// Leaves the text colour at the line colour, which the status line and the banner take too.
void PaintPad(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode) {
  const DrawingObjects& o = ui.objects;
  plat::SelectObject(dc, plat::kNullPen);
  // Set even when the mode draws no key: in a clock repaint this is the only place that gives the
  // clock its colour.
  plat::SetTextColor(dc, o.colors.lineColor);
  plat::SelectObject(dc, ui.fonts.digitFont);
  const PadFlags lit = PadFlagsOf(SelectedCell(g));
  for (int k = 0; k < 9; ++k) {
    if (!ModeDrawsPadKey(g, mode, k)) continue;
    const bool highlight = lit[k] != 0 && mode != kRepaintFinishStart && !g.solvedFlag;
    plat::SelectObject(dc, highlight ? o.selectedBrush : o.padKeyBrush);
    const plat::Rect key = PadKeyRect(k);
    plat::Rectangle(dc, key.left, key.top, key.right, key.bottom);
    plat::DrawText(dc, std::to_string(k + 1), key, plat::kAlignCenter);
  }
}

void PaintSeparators(const Ui& ui, plat::Dc dc) {
  plat::SelectObject(dc, ui.objects.thickPen);
  plat::Line(dc, kSeparatorLeft, kUpperSeparatorY, kSeparatorRight, kUpperSeparatorY);
  plat::Line(dc, kSeparatorLeft, kLowerSeparatorY, kSeparatorRight, kLowerSeparatorY);
}

// The clock on the left and the difficulty on the right, between the separator lines.
void PaintStatusLine(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode) {
  plat::SelectObject(dc, ui.fonts.statusFont);
  plat::SetBkMode(dc, true);
  plat::SetBkColor(dc, ui.objects.colors.backgroundColor);
  if (mode == kRepaintFull || mode == kRepaintClock) {
    plat::DrawText(dc, ClockText(g.clock), kClockRect, plat::kAlignLeftVCenter);
  }
  if (mode == kRepaintFull) {
    // Counted from the board at each full repaint; the label also depends on the clue count and
    // the language, so a change in one of these shows only after a full repaint.
    int givens = 0;
    for (const Cell& cell : g.board) givens += IsGiven(cell.code);
    plat::DrawText(dc, DifficultyLabel(g.settings.clueCount, givens, g.settings.language),
                   kDifficultyRect, plat::kAlignRightVCenter);
  }
  plat::SetBkMode(dc, false);
}

void PaintSolvedBanner(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode) {
  // Drawn last because kBannerRect, y 102 to 150, lies over rows 4 and 5 counted from 0, and a
  // full repaint fills those Cells first.
  if (mode == kRepaintSolvedBanner || (mode == kRepaintFull && g.solvedFlag)) {
    DrawBannerText(ui, dc, TextOf(Text::SolvedBanner, g.settings.language));
  }
}

}  // namespace

void PaintBoard(const GameState& g, const Ui& ui, plat::Dc dc, RepaintMode mode) {
  if (mode == kRepaintClearBanner) {
    DrawBannerText(ui, dc, TextOf(Text::BannerBlankOut, g.settings.language));
    return;
  }
  // Digits must not paint a background of their own, or they would cover part of the fill just
  // given to their Cell or key.
  plat::SetBkMode(dc, false);
  PaintCells(g, ui, dc, mode);
  PaintPad(g, ui, dc, mode);
  PaintSeparators(ui, dc);
  PaintStatusLine(g, ui, dc, mode);
  PaintSolvedBanner(g, ui, dc, mode);
}

void PaintWindow(GameState& g, const Ui& ui, plat::Handle window, RepaintMode mode) {
  // Has to precede the drawing, since PaintBoard takes the game as const and shows the flags as it
  // finds them.
  RefreshDuplicateFlags(g);
  const plat::Dc dc = plat::BeginPaint(window);
  PaintBoard(g, ui, dc, mode);
  plat::EndPaint(window, dc);
}

}  // namespace kw
