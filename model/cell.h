// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// One square of the grid and the Board of 81 of them, stored column by column.
#include <array>
#include <cstdint>

namespace kw {

// Cell codes: 0 empty, 1..9 given, 10 pencil cell, 11..19 entered, 21..29 entered but flagged as
// a duplicate. Code 20 and codes above 29 never occur on the Board.
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kPencil = 10;
constexpr uint8_t kEnteredBase = 10;
constexpr uint8_t kFlaggedBase = 20;

struct Cell {
  uint8_t code = kEmpty;
  // marks[k] belongs to digit k + 1: 0 none, 1 candidate, 2 candidate flagged as duplicate.
  // Non-zero only while code is kPencil.
  std::array<uint8_t, 9> marks{};
  bool operator==(const Cell&) const = default;
};

using Board = std::array<Cell, 81>;
using Solution = std::array<uint8_t, 81>;
using PadFlags = std::array<uint8_t, 9>;

constexpr int CellIndex(int col, int row) {
  return col * 9 + row;
}
constexpr int ColOf(int index) {
  return index / 9;
}
constexpr int RowOf(int index) {
  return index % 9;
}
constexpr int BoxOf(int col, int row) {
  return (col / 3) + 3 * (row / 3);
}

constexpr bool IsGiven(uint8_t code) {
  return code >= 1 && code <= 9;
}
constexpr bool IsEntered(uint8_t code) {
  return code >= 11 && code <= 19;
}
constexpr bool IsFlagged(uint8_t code) {
  return code >= 21 && code <= 29;
}

// A digit the player put there, flagged as a duplicate or not.
constexpr bool IsPlayerDigit(uint8_t code) {
  return code >= 11 && code <= 29;
}
// A flagged digit stands for the same entered digit; every other code stays as it is.
constexpr uint8_t Unflagged(uint8_t code) {
  return code > kFlaggedBase ? static_cast<uint8_t>(code - 10) : code;
}
constexpr uint8_t EnteredCode(int digit) {
  return static_cast<uint8_t>(digit + kEnteredBase);
}
constexpr uint8_t FlaggedCode(int digit) {
  return static_cast<uint8_t>(digit + kFlaggedBase);
}

// The digit a Cell stands for (given, entered or flagged), 0 for empty and pencil cells.
constexpr int DigitOf(uint8_t code) {
  if (IsGiven(code)) return code;
  if (IsEntered(code)) return code - kEnteredBase;
  if (IsFlagged(code)) return code - kFlaggedBase;
  return 0;
}

inline void SetCode(Cell& cell, uint8_t code) {
  cell.code = code;
  cell.marks = {};
}

}  // namespace kw
