// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The fixed pixel layout of the main window's client area (right and bottom exclusive).
#include "platform/platform.h"

namespace kw {

constexpr int kCellSize = 24;
constexpr int CellLeft(int col) {
  return 10 + 74 * (col / 3) + kCellSize * (col % 3);
}
constexpr int CellTop(int row) {
  return 2 + 74 * (row / 3) + kCellSize * (row % 3);
}
// One pixel wider and taller than the cell square.
constexpr plat::Rect DigitRect(int left, int top) {
  return {left, top, left + 25, top + 25};
}
constexpr plat::Rect MarkRect(int cellLeft, int cellTop, int k) {
  const int left = cellLeft + 2 + 7 * (k % 3), top = cellTop + 2 + 7 * (k / 3);
  return {left, top, left + 7, top + 7};
}
constexpr plat::Rect PadKeyRect(int k) {
  return {k == 0 ? 10 : 25 * k + 9, 246, k == 8 ? 230 : 25 * k + 31, 267};
}

constexpr int kSeparatorLeft = 10;
constexpr int kSeparatorRight = 230;
constexpr int kUpperSeparatorY = 224;
constexpr int kLowerSeparatorY = 242;
constexpr plat::Rect kClockRect{10, 224, 100, 242};
constexpr plat::Rect kDifficultyRect{100, 224, 230, 242};
constexpr plat::Rect kBannerRect{10, 102, 230, 150};

// Where presses land. They count on x from kPressLeft to kPressRight, on the board's rows of
// pixels and on the pad's (both inclusive). Each axis of the board is three bands of
// kPressBandSize pixels from its origin; inside a band the Cells take kPressCellSize, the same
// again and the rest, so a press on a box line belongs to the first Cell of the next box.
constexpr int kPressLeft = 10;
constexpr int kPressRight = 230;
constexpr int kBoardPressTop = 3;
constexpr int kBoardPressBottom = 223;
constexpr int kPadPressTop = 246;
constexpr int kPadPressBottom = 266;
constexpr int kBoardPressOriginX = 9;
constexpr int kBoardPressOriginY = 2;
constexpr int kPressBandSize = 74;
constexpr int kPressCellSize = 25;
// Nine keys of 24.666 pixels from x = 9, kept in integers as thousandths.
constexpr int kPadPressOrigin = 9;
constexpr int kPadKeyMilliWidth = 24666;

}  // namespace kw
