// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Helpers shared by the generator tests: scripted raw values, grids written as text, grid checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/random.h"

namespace kw::testing {

// Feeds fixed raw values to a random source and counts how many were taken. Running out is a
// test failure (and yields 0 from then on).
struct Feed {
  std::vector<int> values;
  size_t taken = 0;
};

inline std::shared_ptr<Feed> FeedRaw(RandomSource& rs, std::vector<int> values) {
  auto feed = std::make_shared<Feed>(Feed{std::move(values)});
  rs.script = [feed] {
    if (feed->taken >= feed->values.size()) {
      ADD_FAILURE() << "random source asked for more than " << feed->values.size() << " values";
      return 0;
    }
    return feed->values[feed->taken++];
  };
  return feed;
}

// The smallest raw value for which RandomDraw(9.0) gives v.
constexpr int RawFor9(int v) {
  return (v * 32767 + 8) / 9;
}

// A grid written row by row, top row first, '.' or '0' for an empty Cell.
inline Board BoardFromRows(const std::string& text) {
  Board board{};
  for (int i = 0; i < 81; ++i) {
    const char ch = text.at(i);
    board[CellIndex(i % 9, i / 9)].code = ch == '.' ? 0 : static_cast<uint8_t>(ch - '0');
  }
  return board;
}

inline Solution SolutionFromRows(const std::string& text) {
  Solution s{};
  const Board b = BoardFromRows(text);
  for (int i = 0; i < 81; ++i) s[i] = b[i].code;
  return s;
}

inline Solution CodesOf(const Board& board) {
  Solution s{};
  for (int i = 0; i < 81; ++i) s[i] = board[i].code;
  return s;
}

// Every row, column and box holds each digit 1..9 once.
inline bool IsValidFullGrid(const Solution& grid) {
  for (int unit = 0; unit < 9; ++unit) {
    unsigned rowSeen = 0, colSeen = 0, boxSeen = 0;
    for (int k = 0; k < 9; ++k) {
      rowSeen |= 1u << grid[CellIndex(k, unit)];
      colSeen |= 1u << grid[CellIndex(unit, k)];
      boxSeen |= 1u << grid[CellIndex(3 * (unit % 3) + k % 3, 3 * (unit / 3) + k / 3)];
    }
    if (rowSeen != 0x3FE || colSeen != 0x3FE || boxSeen != 0x3FE) return false;
  }
  return true;
}

inline int FilledCount(const Board& board) {
  int n = 0;
  for (const Cell& cell : board) n += cell.code != 0;
  return n;
}

}  // namespace kw::testing
