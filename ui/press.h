// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Where a stylus press lands on the client area, and the press played as a tap on that target.
// Plain arithmetic on the layout, so the rules' tests can press by pixel without a display.
#include <algorithm>
#include <cstdint>

#include "model/stylus.h"
#include "ui/layout.h"

namespace kw {

struct PressTarget {
  enum Kind { kNothing, kCell, kPadKey };
  Kind kind = kNothing;
  int col = 0, row = 0;  // for kCell
  int key = 0;           // for kPadKey: 0..8
};

constexpr int BoardIndexAt(int pixel, int origin) {
  const int offset = pixel - origin;
  return 3 * (offset / kPressBandSize) + (offset % kPressBandSize) / kPressCellSize;
}

constexpr int PadKeyAt(int x) {
  return std::min(8, (x - kPadPressOrigin) * 1000 / kPadKeyMilliWidth);
}

constexpr PressTarget PressTargetAt(int x, int y) {
  if (x < kPressLeft || x > kPressRight) return {};
  if (y >= kBoardPressTop && y <= kBoardPressBottom) {
    return {PressTarget::kCell, BoardIndexAt(x, kBoardPressOriginX),
            BoardIndexAt(y, kBoardPressOriginY), 0};
  }
  if (y >= kPadPressTop && y <= kPadPressBottom) return {PressTarget::kPadKey, 0, 0, PadKeyAt(x)};
  return {};
}

// A press at client pixel (x, y). Presses outside the board and the pad are ignored, and so is
// every press once the game is solved.
inline void HandleStylusDown(GameState& g, uint16_t x, uint16_t y) {
  // There is no tap-and-hold recogniser here; a hold is handled like a tap anyway.
  const PressTarget t = PressTargetAt(x, y);
  if (t.kind == PressTarget::kCell) HandleBoardTap(g, t.col, t.row);
  if (t.kind == PressTarget::kPadKey) HandlePadTap(g, t.key);
}

}  // namespace kw
