// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Keys on the board: each acts as the tap it stands for, on the same rules.
#include "model/board_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "generator/new_game.h"
#include "model/history.h"
#include "model/random.h"
#include "resources/levels.h"
#include "tests/model/test_support.h"

namespace kw {
namespace {

using namespace test;

using Calls = std::vector<std::string>;
using Tap = std::function<void(GameState&)>;

Tap Pad(int key) {
  return [key](GameState& g) { HandlePadTap(g, key); };
}
Tap Board(int col, int row) {
  return [col, row](GameState& g) { HandleBoardTap(g, col, row); };
}

// The selection starts at (4, 1). Givens: (4, 0) above it, (5, 1) and (6, 1) to its right.
kw::Board Around(const Cell& selected) {
  return BoardOf({{4, 1, selected}, {4, 0, Coded(7)}, {5, 1, Coded(8)}, {6, 1, Coded(9)}});
}

struct KeyCase {
  const char* name;
  uint32_t key, modifiers;
  bool taken;   // what PlayKey answers: whether the key is the board's
  Cell before;  // the selected Cell
  bool solved;
  Cell after;
  int col, row;  // the selection after the key
  Tap tap;       // what the key stands for; nothing when it has no tap
};

const Cell kEmptyCell = Coded(kEmpty);

const KeyCase kCases[] = {
    {"digit enters", '5', 0, true, kEmptyCell, false, Coded(15), 4, 1, Pad(4)},
    {"keypad digit enters", plat::kKeyNumpad0 + 5, 0, true, kEmptyCell, false, Coded(15), 4, 1,
     Pad(4)},
    {"other digit makes a pencil cell", '7', 0, true, Coded(13), false, Pencil({{3, 1}, {7, 1}}), 4,
     1, Pad(6)},
    {"same digit takes it out", '7', 0, true, Coded(17), false, kEmptyCell, 4, 1, Pad(6)},
    {"digit adds a candidate", '9', 0, true, Pencil({{2, 1}, {3, 1}}), false,
     Pencil({{2, 1}, {3, 1}, {9, 1}}), 4, 1, Pad(8)},
    {"digit on a solved game", '5', 0, true, kEmptyCell, true, kEmptyCell, 4, 1, Pad(4)},
    {"Delete empties a digit", plat::kKeyDelete, 0, true, Coded(13), false, kEmptyCell, 4, 1,
     nullptr},
    {"Backspace empties a pencil cell", plat::kKeyBack, 0, true, Pencil({{2, 1}, {9, 2}}), false,
     kEmptyCell, 4, 1, nullptr},
    {"0 empties a flagged digit", '0', 0, true, Coded(23), false, kEmptyCell, 4, 1, nullptr},
    {"keypad 0 empties", plat::kKeyNumpad0, 0, true, Coded(13), false, kEmptyCell, 4, 1, nullptr},
    {"Delete on an empty Cell", plat::kKeyDelete, 0, true, kEmptyCell, false, kEmptyCell, 4, 1,
     nullptr},
    {"Delete on a solved game", plat::kKeyDelete, 0, true, Coded(13), true, Coded(13), 4, 1,
     nullptr},
    {"right skips the givens", plat::kKeyRight, 0, true, Coded(13), false, Coded(13), 7, 1,
     Board(7, 1)},
    {"left", plat::kKeyLeft, 0, true, kEmptyCell, false, kEmptyCell, 3, 1, Board(3, 1)},
    {"down", plat::kKeyDown, 0, true, kEmptyCell, false, kEmptyCell, 4, 2, Board(4, 2)},
    {"up over a given at the column's top goes on at the bottom of the column before", plat::kKeyUp,
     0, true, kEmptyCell, false, kEmptyCell, 3, 8, Board(3, 8)},
    {"arrow on a solved game", plat::kKeyLeft, 0, true, kEmptyCell, true, kEmptyCell, 4, 1,
     Board(3, 1)},
    {"Tab goes on in reading order over the givens", plat::kKeyTab, 0, true, kEmptyCell, false,
     kEmptyCell, 7, 1, Board(7, 1)},
    {"Shift+Tab goes back", plat::kKeyTab, plat::kModShift, true, kEmptyCell, false, kEmptyCell, 3,
     1, Board(3, 1)},
    {"1 enters", '1', 0, true, kEmptyCell, false, Coded(11), 4, 1, Pad(0)},
    {"keypad 1 adds a candidate", plat::kKeyNumpad0 + 1, 0, true, Pencil({{2, 1}}), false,
     Pencil({{1, 1}, {2, 1}}), 4, 1, Pad(0)},
    {"keypad 9 takes a candidate", plat::kKeyNumpad0 + 9, 0, true, Pencil({{2, 1}, {9, 1}}), false,
     Coded(12), 4, 1, Pad(8)},
    {"a letter is not the board's", 'A', 0, false, Coded(13), false, Coded(13), 4, 1, nullptr},
    {"Alt+digit is not the board's", '5', plat::kModAlt, false, kEmptyCell, false, kEmptyCell, 4, 1,
     nullptr},
    {"Ctrl+digit is not the board's", '5', plat::kModCtrl, false, kEmptyCell, false, kEmptyCell, 4,
     1, nullptr},
};

struct KeysTest : GameTest {
  void Start(GameState& game, const KeyCase& c) {
    StartGame(game, Around(c.before));
    HandleBoardTap(game, 4, 1);
    game.solvedFlag = c.solved;
  }
};

TEST_F(KeysTest, EachKeyActsAsItsTap) {
  for (const KeyCase& c : kCases) {
    Start(g, c);
    rec.Clear();
    const bool changes = c.after != c.before || c.col != 4 || c.row != 1;
    EXPECT_EQ(PlayKey(g, c.key, c.modifiers), c.taken) << c.name;
    EXPECT_EQ(Show(CellAt(g, 4, 1)), Show(c.after)) << c.name;
    EXPECT_EQ(g.selection.col, c.col) << c.name;
    EXPECT_EQ(g.selection.row, c.row) << c.name;
    if (!changes) {
      EXPECT_EQ(rec.calls, Calls{}) << c.name;
    }
    if (!c.tap) continue;

    GameState twin;
    Recorder twinRec;
    twinRec.Attach(twin);
    Start(twin, c);
    twinRec.Clear();
    c.tap(twin);
    EXPECT_EQ(Show(twin.board), Show(g.board)) << c.name;
    EXPECT_EQ(twin.selection, g.selection) << c.name;
    EXPECT_EQ(twin.pad, g.pad) << c.name;
    EXPECT_EQ(twin.history.nodes, g.history.nodes) << c.name;
    EXPECT_EQ(twinRec.calls, rec.calls) << c.name;
  }
}

// At a line's end an arrow goes on as reading does, into the next line; past the first and the
// last open Cell it does nothing.
TEST_F(KeysTest, ArrowsGoOnIntoTheNextLineAndStopAtTheEnds) {
  const struct {
    uint32_t key;
    std::pair<int, int> edge, next, last;  // the line's end from the centre, one more, the end
  } kWays[] = {{plat::kKeyLeft, {0, 4}, {8, 3}, {0, 0}},
               {plat::kKeyRight, {8, 4}, {0, 5}, {8, 8}},
               {plat::kKeyUp, {4, 0}, {3, 8}, {0, 0}},
               {plat::kKeyDown, {4, 8}, {5, 0}, {8, 8}}};
  for (const auto& way : kWays) {
    StartGame(g, kw::Board{});
    for (int k = 0; k < 4; ++k) PlayKey(g, way.key, 0);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), way.edge);
    PlayKey(g, way.key, 0);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), way.next) << "into the next line";
    HandleBoardTap(g, way.last.first, way.last.second);
    rec.Clear();
    PlayKey(g, way.key, 0);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), way.last) << "no wrapping";
    EXPECT_EQ(rec.calls, Calls{});
  }
}

// A Cell whose row and column hold only givens is reached and left by the arrows, which go on
// into the next line, and by Tab, which goes through the open Cells in reading order, round from
// the last to the first.
TEST_F(KeysTest, ArrowsAndTabReachACellAloneAmongGivens) {
  const Solution s = SolvedGrid();
  kw::Board board;
  for (int i = 0; i < 81; ++i) board[i] = Coded(s[i]);
  StartGame(
      g, BoardOf({{4, 4, kEmptyCell}, {0, 0, kEmptyCell}, {2, 6, kEmptyCell}, {8, 8, kEmptyCell}},
                 board));
  const struct {
    uint32_t key;
    std::pair<int, int> to;
  } kArrows[] = {{plat::kKeyLeft, {0, 0}},
                 {plat::kKeyRight, {2, 6}},
                 {plat::kKeyUp, {2, 6}},
                 {plat::kKeyDown, {8, 8}}};
  for (const auto& arrow : kArrows) {
    HandleBoardTap(g, 4, 4);
    PlayKey(g, arrow.key, 0);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), arrow.to);
  }
  HandleBoardTap(g, 4, 4);
  const std::pair<int, int> forward[] = {{2, 6}, {8, 8}, {0, 0}, {4, 4}};
  for (const auto& cell : forward) {
    PlayKey(g, plat::kKeyTab, 0);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), cell);
  }
  const std::pair<int, int> back[] = {{0, 0}, {8, 8}, {2, 6}, {4, 4}};
  for (const auto& cell : back) {
    PlayKey(g, plat::kKeyTab, plat::kModShift);
    EXPECT_EQ(std::pair(g.selection.col, g.selection.row), cell);
  }
  // The one other open Cell just before the selection is 80 steps on: still reached, and left
  // again the same way back.
  CellAt(g, 3, 4) = kEmptyCell;
  for (const auto& [col, row] : {forward[0], forward[1], forward[2]})
    CellAt(g, col, row) = Coded(s[CellIndex(col, row)]);
  PlayKey(g, plat::kKeyTab, 0);
  EXPECT_EQ(std::pair(g.selection.col, g.selection.row), std::pair(3, 4));
  PlayKey(g, plat::kKeyTab, plat::kModShift);
  EXPECT_EQ(std::pair(g.selection.col, g.selection.row), std::pair(4, 4));
  // With no other open Cell there is nowhere to go.
  CellAt(g, 3, 4) = Coded(s[CellIndex(3, 4)]);
  rec.Clear();
  for (uint32_t mods : {0u, plat::kModShift}) PlayKey(g, plat::kKeyTab, mods);
  for (uint32_t arrow : {plat::kKeyLeft, plat::kKeyRight, plat::kKeyUp, plat::kKeyDown})
    PlayKey(g, arrow, 0);
  EXPECT_EQ(std::pair(g.selection.col, g.selection.row), std::pair(4, 4));
  EXPECT_EQ(rec.calls, Calls{});
}

// The open Cells reached from `from` along the moves, each Cell's moves listed by its index.
std::vector<int> Reached(const std::vector<std::vector<int>>& moves, int from) {
  std::vector<int> reached{from};
  std::vector<bool> seen(81);
  seen[from] = true;
  for (size_t k = 0; k < reached.size(); ++k)
    for (int to : moves[reached[k]])
      if (!seen[to]) {
        seen[to] = true;
        reached.push_back(to);
      }
  std::sort(reached.begin(), reached.end());
  return reached;
}

// On every deal of a large sample at each level: from every open Cell the arrows alone reach
// every other (every Cell reaches one, and that one is reached from every Cell), and from the
// centre at the start some arrow moves. Expert deals take the generator longest to make, so they
// are fewer: the test stays quick in the sanitizer build too.
TEST(ArrowReachTest, EveryOpenCellOfEveryDealIsReachedByArrows) {
  for (const Level& level : kLevels) {
    const int kDeals = level.clueCount < 36 ? 500 : 10000;
    GameState g;
    SeedRandom(g.random, static_cast<uint32_t>(level.clueCount));
    g.settings.clueCount = level.clueCount;
    for (int deal = 0; deal < kDeals; ++deal) {
      NewGame(g);
      std::vector<int> open;
      std::vector<std::vector<int>> moves(81), back(81);
      for (int i = 0; i < 81; ++i) {
        if (IsGiven(g.board[i].code)) continue;
        open.push_back(i);
        for (const auto& [step, byColumns] :
             {std::pair{1, false}, {-1, false}, {1, true}, {-1, true}}) {
          const int to = NextOpenCell(g.board, ColOf(i), RowOf(i), step, byColumns, false);
          if (to < 0) continue;
          moves[i].push_back(to);
          back[to].push_back(i);
        }
      }
      ASSERT_GT(open.size(), 1u);
      ASSERT_EQ(Reached(moves, open.front()), open) << level.english << " deal " << deal;
      ASSERT_EQ(Reached(back, open.front()), open) << level.english << " deal " << deal;
      bool moved = false;
      for (uint32_t arrow : {plat::kKeyLeft, plat::kKeyRight, plat::kKeyUp, plat::kKeyDown}) {
        GameState start;
        start.board = g.board;
        PlayKey(start, arrow, 0);
        moved |= start.selection.col != 4 || start.selection.row != 4;
      }
      ASSERT_TRUE(moved) << level.english << " deal " << deal << ": stuck at the start";
    }
  }
}

TEST_F(KeysTest, EmptyingIsOneStepWhenTheSelectionMovesOn) {
  StartGame(g, Around(Coded(13)));
  HandleBoardTap(g, 4, 1);
  rec.Clear();
  PlayKey(g, plat::kKeyDelete, 0);
  EXPECT_EQ(rec.calls, Calls{"repaint 2"});
  EXPECT_EQ(Nodes(), 1);
  PlayKey(g, plat::kKeyDown, 0);
  EXPECT_EQ(Nodes(), 2);
  EXPECT_TRUE(rec.undo);
  UndoCommand(g);
  EXPECT_EQ(Show(CellAt(g, 4, 1)), Show(Coded(13)));
}

TEST_F(KeysTest, TheCompletingDigitKeyPlaysTheSweep) {
  const Solution s = SolvedGrid();
  StartGame(g, BoardOf({{2, 3, Coded(0)}}, EnteredSolution(s)));
  HandleBoardTap(g, 2, 3);
  rec.Clear();
  PlayKey(g, '0' + s[CellIndex(2, 3)], 0);
  EXPECT_TRUE(g.solvedFlag);
  EXPECT_EQ(rec.repaints.size(), 1u + 195u);  // the Cell, then the sweep with its banner
}

}  // namespace
}  // namespace kw
