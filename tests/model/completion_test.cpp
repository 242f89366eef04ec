// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/game_state.h"
#include "model/history.h"
#include "model/stylus.h"
#include "tests/model/test_support.h"
#include "ui/press.h"

namespace kw {
namespace {

using namespace test;

using Calls = std::vector<std::string>;
using Steps = std::vector<std::pair<int, int>>;

// Givens on every third Cell, the rest entered right: a Board that is complete and correct.
Board CorrectBoard() {
  const Solution s = SolvedGrid();
  Board b = EnteredSolution(s);
  // Indexes 0, 3, ... 78 become 27 givens. A given is coded as the bare digit and an entered digit
  // as digit + 10, so both kinds take part in the completion check.
  for (int i = 0; i < 81; i += 3) b[i] = Coded(s[i]);
  return b;
}

struct CompletionTest : GameTest {
  // A game one right digit short of complete.
  void StartWithOpenCell(int col, int row) {
    // Only this Cell is emptied, whether it was given or entered, so one press of its right key
    // completes the game.
    Board board = CorrectBoard();
    board[CellIndex(col, row)] = Coded(0);
    StartGame(g, board);
  }
  // Pad keys count from 0 and digits from 1: digit 7 is key 6.
  static int RightKey(int col, int row) { return SolvedGrid()[CellIndex(col, row)] - 1; }
};

TEST_F(CompletionTest, OnlyGivenAndUnflaggedRightDigitsComplete) {
  const Solution s = SolvedGrid();
  const int kCell = CellIndex(5, 7);  // an entered Cell of CorrectBoard
  const int right = s[kCell];
  // One digit up, with 9 going round to 1, so it is in 1..9 and never equals the right digit.
  const int wrong = right % 9 + 1;
  const struct {
    const char* name;
    int index;
    Cell cell;
    bool complete;
  } kCases[] = {
      {"every Cell right", kCell, Coded(right + 10), true},
      {"right digit but flagged", kCell, Coded(right + 20), false},
      {"pencil cell with the right single candidate", kCell, Pencil({{right, 1}}), false},
      {"empty Cell", kCell, Coded(0), false},
      {"wrong entered digit", kCell, Coded(wrong + 10), false},
      {"wrong digit in the last Cell", 80, Coded(s[80] % 9 + 11), false},
      {"right digit entered where a given stood", 0, Coded(s[0] + 10), true},
      {"given digit that is not the solution's", 0, Coded(s[0] % 9 + 1), false},
  };
  // Each case puts one Cell into a fresh correct Board, so that Cell alone decides the result.
  for (const auto& c : kCases) {
    Board board = CorrectBoard();
    board[c.index] = c.cell;
    StartGame(g, board);
    // The previous Cell (1, 1) differs from the selected one, so a sweep that wrongly ran would
    // show in either pair.
    g.selection = Selection{2, 7, 1, 1};
    rec.Clear();

    CheckCompletion(g);
    EXPECT_EQ(g.solvedFlag, c.complete ? 1 : 0) << c.name;
    if (!c.complete) {
      EXPECT_EQ(rec.calls, Calls{}) << c.name;
      EXPECT_TRUE(g.selection.col == 2 && g.selection.row == 7 && g.selection.prevCol == 1)
          << c.name;
    } else {
      // One finish start, 193 sweep steps and one banner.
      EXPECT_EQ(rec.repaints.size(), 195u) << c.name;
    }
  }
}

// What the player sees of the spiral, checked without walking it the way the sweep does: it starts
// at the top-left Cell going right, each step lights a neighbour of the Cell before, and it only
// ever goes straight on or turns clockwise. The outer ring is lit once, the next twice, the next
// three times and the innermost eight times, and the centre Cell last, once.
void ExpectSpiral(const Steps& steps) {
  ASSERT_EQ(steps.size(), 193u);
  EXPECT_EQ(steps.front(), std::make_pair(0, 0));
  EXPECT_EQ(steps[1], std::make_pair(1, 0));
  EXPECT_EQ(steps.back(), std::make_pair(4, 4));
  std::pair<int, int> way{1, 0};
  for (size_t k = 1; k < steps.size(); ++k) {
    const std::pair<int, int> move{steps[k].first - steps[k - 1].first,
                                   steps[k].second - steps[k - 1].second};
    const std::pair<int, int> clockwise{-way.second, way.first};  // rows run downwards
    EXPECT_TRUE(move == way || move == clockwise) << "step " << k;
    way = move;
  }
  const int kLit[4] = {1, 2, 3, 8};
  int lit[9][9] = {};
  for (const auto& [c, r] : steps) ++lit[c][r];
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int ring = std::min({c, r, 8 - c, 8 - r});
      EXPECT_EQ(lit[c][r], ring < 4 ? kLit[ring] : 1) << c << "," << r;
    }
  }
}

TEST_F(CompletionTest, SweepWalksTheSpiralThenShowsTheBanner) {
  StartWithOpenCell(2, 7);
  HandleBoardTap(g, 2, 7);
  const PadMarks pad = g.pad;
  const size_t nodes = g.history.nodes.size();
  rec.Clear();

  HandlePadTap(g, RightKey(2, 7));

  ASSERT_EQ(rec.calls.size(), 1u + 2u + 1u + 193u + 1u);
  EXPECT_EQ(Calls(rec.calls.begin(), rec.calls.begin() + 4),
            (Calls{"repaint 2", "redo off", "undo off", "repaint 5"}));
  EXPECT_EQ(rec.calls.back(), "repaint 6");
  ASSERT_EQ(rec.repaints.size(), 196u);
  Steps steps;
  for (size_t k = 2; k < 2 + 193; ++k)
    steps.push_back({rec.repaints[k].selection.col, rec.repaints[k].selection.row});
  ExpectSpiral(steps);
  // Finish start sees the old selection as both the selected and the previous Cell.
  const Selection start = rec.repaints[1].selection;
  EXPECT_TRUE(start.col == 2 && start.row == 7 && start.prevCol == 2 && start.prevRow == 7);
  std::pair<int, int> prev{2, 7};
  for (size_t k = 0; k < steps.size(); ++k) {
    const auto& r = rec.repaints[2 + k];
    EXPECT_EQ(r.mode, kRepaintSelection) << k;
    EXPECT_EQ(std::make_pair(r.selection.prevCol, r.selection.prevRow), prev) << k;
    prev = steps[k];
  }

  EXPECT_EQ(g.solvedFlag, 1);
  EXPECT_FALSE(rec.undo);
  EXPECT_FALSE(rec.redo);
  EXPECT_TRUE(g.selection.col == 4 && g.selection.row == 4 && g.selection.prevCol == 4 &&
              g.selection.prevRow == 4);
  EXPECT_EQ(g.pad.atSelection, pad.atSelection);
  EXPECT_EQ(g.history.nodes.size(), nodes);
}

TEST_F(CompletionTest, SweepStepsAsDrawn) {
  // The known ends of the spiral, written out: the first row of ring 0 and the innermost ring.
  PlayFinishSweep(g);
  Steps got;
  for (const auto& r : rec.repaints) {
    if (r.mode == kRepaintSelection) got.push_back({r.selection.col, r.selection.row});
  }
  ASSERT_EQ(got.size(), 193u);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(got[c], std::make_pair(c, 0));
  EXPECT_EQ(got[9], std::make_pair(8, 1));
  // The last Cell of the first 32-step lap, just below the corner where the next ring's walk is
  // not yet reached.
  EXPECT_EQ(got[31], std::make_pair(0, 1));
  const Steps inner = {{3, 3}, {4, 3}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}, {3, 4}};
  // The last of the eight laps around ring 3, without the closing centre step.
  EXPECT_EQ(Steps(got.end() - 9, got.end() - 1), inner);
  EXPECT_EQ(got.back(), std::make_pair(4, 4));
  EXPECT_EQ(rec.repaints.front().mode, kRepaintFinishStart);
  EXPECT_EQ(rec.repaints.back().mode, kRepaintSolvedBanner);
}

TEST_F(CompletionTest, SweepHoldsEveryStepAlikeForAboutASecond) {
  PlayFinishSweep(g);
  ASSERT_EQ(rec.repaints.size(), 195u);
  EXPECT_EQ(rec.repaints.front().heldMs, 0);
  EXPECT_EQ(rec.repaints.back().heldMs, 0);
  const int step = rec.repaints[1].heldMs;
  for (size_t k = 1; k + 1 < rec.repaints.size(); ++k) EXPECT_EQ(rec.repaints[k].heldMs, step) << k;
  // With whole milliseconds only 6 (1158 ms) and 7 (1351 ms) fit; 5 gives 965 and 8 gives 1544.
  EXPECT_GE(193 * step, 1000);
  EXPECT_LE(193 * step, 1500);
}

TEST_F(CompletionTest, WrongEntryThenRightEntryThroughThePad) {
  StartWithOpenCell(4, 4);
  const int rightKey = RightKey(4, 4);
  const int wrongKey = (rightKey + 1) % 9;

  // Key k is pressed at x = 10 + 25k, so key 3 is at 85. No board tap is needed, as a started game
  // has the centre selected.
  HandleStylusDown(g, static_cast<uint16_t>(10 + 25 * wrongKey), 256);
  EXPECT_EQ(g.solvedFlag, 0);
  HandleStylusDown(g, static_cast<uint16_t>(10 + 25 * wrongKey), 256);  // removed again
  HandleStylusDown(g, static_cast<uint16_t>(10 + 25 * rightKey), 256);
  EXPECT_EQ(g.solvedFlag, 1);
  EXPECT_EQ(rec.calls.back(), "repaint 6");
}

TEST_F(CompletionTest, SolvedGameIgnoresEveryPress) {
  StartWithOpenCell(4, 4);
  HandlePadTap(g, RightKey(4, 4));
  ASSERT_EQ(g.solvedFlag, 1);
  const Board solved = g.board;
  const PadMarks pad = g.pad;
  rec.Clear();

  HandleStylusDown(g, 40, 60);    // board
  HandleStylusDown(g, 120, 256);  // pad
  EXPECT_EQ(rec.calls, Calls{});
  EXPECT_EQ(Show(g.board), Show(solved));
  EXPECT_TRUE(g.selection.col == 4 && g.selection.row == 4);
  // An accepted press on the board or the pad rewrites beforeChange, so an equal value shows the
  // press was dropped before any state was touched.
  EXPECT_EQ(g.pad.beforeChange, pad.beforeChange);
}

}  // namespace
}  // namespace kw
