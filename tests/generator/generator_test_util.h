// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Helpers shared by the generator tests: raw values chosen by the test, grids written as text, grid
// checks, and the game's grids laid on the Board at once, as the step-by-step forms lay them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/cell_set.h"
#include "generator/solution_grid.h"
#include "model/cell.h"
#include "model/game_state.h"
#include "model/random.h"

namespace kw::testing {

// Raw values a test chose, in place of a random source's: the game's forms take them through
// Next() (generator/draws.h), the step-by-step forms through Raws(). Running out is a test
// failure (and yields 0 from then on).
struct Feed {
  std::vector<int> values;
  size_t taken = 0;

  int Next() {
    if (taken >= values.size()) {
      ADD_FAILURE() << "random source asked for more than " << values.size() << " values";
      return 0;
    }
    return values[taken++];
  }
  std::function<int()> Raws() {
    return [this] { return Next(); };
  }
};

// The shuffle from the values still to be taken, as ShuffleGrid takes a random source's.
inline ShuffledGrid ShuffleFed(Feed& feed) {
  ShuffleRaws raws{};
  for (size_t k = 0; k < raws.size() && feed.taken + k < feed.values.size(); ++k) {
    raws[k] = static_cast<uint32_t>(feed.values[feed.taken + k]);
  }
  int taken = 0;
  const ShuffledGrid grid = ShuffleGrid(raws, taken);
  if (feed.taken + static_cast<size_t>(taken) > feed.values.size()) {
    ADD_FAILURE() << "the shuffle asked for more than " << feed.values.size() << " values";
  }
  feed.taken += static_cast<size_t>(taken);
  return grid;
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

// The base grid as a shuffled grid that moves nothing: its base-grid Cells are the Board's Cells.
inline ShuffledGrid Unshuffled() {
  ShuffledGrid grid;
  for (int d = 0; d <= 9; ++d) grid.digit[d] = static_cast<uint8_t>(d);
  for (int k = 0; k < 9; ++k) {
    grid.fromCol[k] = static_cast<uint8_t>(CellIndex(k, 0));
    grid.fromRow[k] = static_cast<uint8_t>(CellIndex(0, k));
  }
  return grid;
}

// The filled Cells of a Board, which are its base-grid Cells when nothing was moved.
inline CellSet FilledCells(const Board& board) {
  CellSet filled;
  for (int i = 0; i < 81; ++i) {
    if (board[i].code != kEmpty) filled.Add(i);
  }
  return filled;
}

// The shuffled full grid, every Cell a given digit.
inline Candidate LayFullGrid(GameState& g) {
  const Candidate full{ShuffleGrid(g.random), CellSet::All()};
  LayCandidate(g, full);
  return full;
}

// One candidate puzzle of target givens.
inline Candidate LayBuiltCandidate(GameState& g, int target) {
  const Candidate candidate = BuildSolutionGrid(g.random, target);
  LayCandidate(g, candidate);
  return candidate;
}

}  // namespace kw::testing
