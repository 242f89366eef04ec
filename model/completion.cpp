// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/completion.h"

namespace kw {

namespace {

// Empty and pencil cells never pass, and neither does a flagged digit, even the right one.
bool HoldsRightDigit(const Cell& cell, uint8_t digit) {
  if (IsGiven(cell.code)) return cell.code == digit;
  if (IsEntered(cell.code)) return DigitOf(cell.code) == digit;
  return false;
}

// Each of the sweep's 193 steps stays on screen this long, so the spiral takes about 1.2 s.
constexpr int kSweepStepMs = 6;

// Ring i is the square border at distance i from the board's edge, walked clockwise from (i, i).
template <typename Step>
void WalkRing(int i, Step step) {
  const int far = 8 - i;
  for (int c = i; c <= far; ++c) step(c, i);
  for (int r = i + 1; r <= far; ++r) step(far, r);
  for (int c = far - 1; c >= i; --c) step(c, far);
  for (int r = far - 1; r > i; --r) step(i, r);
}

}  // namespace

void CheckCompletion(GameState& g) {
  for (int i = 0; i < 81; ++i) {
    if (!HoldsRightDigit(g.board[i], g.solution[i])) return;
  }
  EnableRedo(g.screen, false);
  EnableUndo(g.screen, false);
  g.solvedFlag = true;
  PlayFinishSweep(g);
}

void PlayFinishSweep(GameState& g) {
  Selection& s = g.selection;
  s.prevCol = s.col;
  s.prevRow = s.row;
  RequestRepaint(g.screen, kRepaintFinishStart);
  auto step = [&](int c, int r) {
    s.col = c;
    s.row = r;
    RequestRepaint(g.screen, kRepaintSelection);
    HoldFrame(g.screen, kSweepStepMs);
    s.prevCol = c;
    s.prevRow = r;
  };
  // The inner rings are shorter, so they are walked more often to keep the spiral's pace.
  constexpr int kTimesPerRing[4] = {1, 2, 3, 8};
  for (int ring = 0; ring < 4; ++ring) {
    for (int n = 0; n < kTimesPerRing[ring]; ++n) WalkRing(ring, step);
  }
  step(4, 4);
  RequestRepaint(g.screen, kRepaintSolvedBanner);
}

}  // namespace kw
