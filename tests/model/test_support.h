// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Shared by the model and aids tests: a recorder for what the rules ask of the screen, a fixed
// solved grid, and small helpers to set up and show Boards.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/history.h"

namespace kw::test {

// Records repaint requests and button changes in order, with the selection each repaint saw.
struct Recorder {
  struct Repaint {
    int mode;
    Selection selection;
    int heldMs = 0;  // how long the screen was held after this repaint
  };
  std::vector<std::string> calls;
  std::vector<Repaint> repaints;
  bool undo = true, redo = true;

  void Attach(GameState& g) {
    g.screen.repaint = [this, &g](int mode) {
      calls.push_back("repaint " + std::to_string(mode));
      repaints.push_back({mode, g.selection});
    };
    g.screen.enableUndo = [this](bool on) {
      undo = on;
      calls.push_back(on ? "undo on" : "undo off");
    };
    g.screen.enableRedo = [this](bool on) {
      redo = on;
      calls.push_back(on ? "redo on" : "redo off");
    };
    g.screen.hold = [this](int ms) {
      if (repaints.empty())
        calls.push_back("hold before any repaint");
      else
        repaints.back().heldMs += ms;
    };
  }
  void Clear() {
    calls.clear();
    repaints.clear();
  }
};

// A game state with a recorder attached: the base of the tests that play.
struct GameTest : ::testing::Test {
  GameState g;
  Recorder rec;
  GameTest() { rec.Attach(g); }
  int Nodes() const { return static_cast<int>(g.history.nodes.size()); }
};

// A valid solved grid, written row by row as it looks on screen.
inline Solution SolvedGrid() {
  static const char* const kRows[9] = {"534678912", "672195348", "198342567",
                                       "859761423", "426853791", "713924856",
                                       "961537284", "287419635", "345286179"};
  Solution s{};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) s[CellIndex(c, r)] = static_cast<uint8_t>(kRows[r][c] - '0');
  }
  return s;
}

// The pixel ranges of each board column and row on screen; pad key k covers the x range of
// column k, on the pad's rows of pixels.
struct ScreenBand {
  int index, xLo, xHi, yLo, yHi;
};
constexpr ScreenBand kScreenBands[] = {
    {0, 10, 33, 3, 26},      {1, 34, 58, 27, 51},     {2, 59, 82, 52, 75},
    {3, 83, 107, 76, 100},   {4, 108, 132, 101, 125}, {5, 133, 156, 126, 149},
    {6, 157, 181, 150, 174}, {7, 182, 206, 175, 199}, {8, 207, 230, 200, 223},
};
constexpr int kPadTop = 246;
constexpr int kPadBottom = 266;

inline Cell Coded(int code) {
  return Cell{static_cast<uint8_t>(code), {}};
}

// A pencil cell; each pair is (digit, mark value).
inline Cell Pencil(std::initializer_list<std::pair<int, int>> marks) {
  Cell c{kPencil, {}};
  for (auto [digit, value] : marks) c.marks[digit - 1] = static_cast<uint8_t>(value);
  return c;
}

struct Placed {
  int col, row;
  Cell cell;
};
// The base Board, empty unless given, with the listed Cells put on it.
inline Board BoardOf(std::initializer_list<Placed> cells, Board b = Board{}) {
  for (const Placed& p : cells) b[CellIndex(p.col, p.row)] = p.cell;
  return b;
}

// Every Cell the entered right digit of the solution.
inline Board EnteredSolution(const Solution& s) {
  Board b{};
  for (int i = 0; i < 81; ++i) b[i] = Coded(s[i] + kEnteredBase);
  return b;
}

// Puts a game in place as a new game leaves it: one history node, selection and pad on the centre.
inline void StartGame(GameState& g, const Board& board, const Solution& solution = SolvedGrid()) {
  g.board = board;
  g.solution = solution;
  g.selection = Selection{};
  g.solvedFlag = 0;
  ResetHistory(g);
  RecordMove(g, 4, 4);
  ResetPadMarks(g);
}

// Readable forms for comparisons: "15" for a code, "10[1,0,2,...]" for a pencil cell, and marks
// shown on any other Cell too, so a broken invariant is visible. Nothing here is a literal plus
// a string: g++ 12 at -O3 warns falsely on that.
inline std::string Show(const Cell& c) {
  std::string s = std::to_string(c.code);
  if (c.code == kPencil || c.marks != PadFlags{}) {
    s += '[';
    for (int k = 0; k < 9; ++k) {
      if (k) s += ',';
      s += std::to_string(c.marks[k]);
    }
    s += ']';
  }
  return s;
}
inline std::string Show(const Board& b) {
  std::string s;
  for (int i = 0; i < 81; ++i) {
    s += '(';
    s += std::to_string(ColOf(i)) + "," + std::to_string(RowOf(i)) + ")=" + Show(b[i]) + " ";
  }
  return s;
}

// Any Board the rules can meet: every kind of Cell, flags right or wrong, clashes plenty. The
// density of placed digits varies from board to board so both sparse and crowded units occur.
inline Board RandomBoard(std::mt19937& rng) {
  std::uniform_int_distribution<int> digit(1, 9);
  std::uniform_int_distribution<int> percent(0, 99);
  const int placedShare = 10 + percent(rng) % 60;
  Board b{};
  for (Cell& c : b) {
    const int roll = percent(rng);
    if (roll < placedShare) {
      const int kind = percent(rng) % 3;  // given, entered, flagged
      c = Coded(digit(rng) + (kind == 0 ? 0 : kind == 1 ? kEnteredBase : kFlaggedBase));
    } else if (roll < placedShare + (100 - placedShare) / 2) {
      c.code = kPencil;
      for (uint8_t& m : c.marks)
        m = static_cast<uint8_t>(percent(rng) < 30 ? 1 + percent(rng) % 2 : 0);
    }
  }
  return b;
}

}  // namespace kw::test
