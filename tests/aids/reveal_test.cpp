// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/stylus.h"
#include "tests/model/test_support.h"

namespace kw {
namespace {

using namespace test;

struct RevealSolutionTest : GameTest {};

TEST_F(RevealSolutionTest, EveryCellButTheGivensBecomesTheEnteredRightDigit) {
  const Solution s = SolvedGrid();
  const int wrongGiven = CellIndex(0, 0);  // only possible in a hand-made board; still untouched
  const struct {
    const char* name;
    int index;
    // The wrong digit is s % 9 + 1, which stays in 1..9 and never equals s: a right 4 becomes 15,
    // an entered 5, and a right 9 wraps to 11, an entered 1.
    Cell before;
  } kCells[] = {
      {"empty", CellIndex(1, 1), Coded(0)},
      {"bare pencil", CellIndex(2, 2), Pencil({})},
      {"pencil with candidates", CellIndex(3, 3), Pencil({{1, 1}, {2, 2}, {9, 1}})},
      {"wrong entered", CellIndex(4, 4), Coded(s[CellIndex(4, 4)] % 9 + 11)},
      {"right entered", CellIndex(5, 5), Coded(s[CellIndex(5, 5)] + 10)},
      {"right flagged", CellIndex(6, 6), Coded(s[CellIndex(6, 6)] + 20)},
      {"wrong flagged", CellIndex(7, 7), Coded(s[CellIndex(7, 7)] % 9 + 21)},
  };
  Board board{};
  for (int i = 0; i < 81; i += 2) board[i] = Coded(s[i]);
  board[wrongGiven] = Coded(s[wrongGiven] % 9 + 1);
  // Must follow the loop that places givens: these diagonal Cells have the even indices 10 to 70,
  // so each holds a given until it is overwritten here.
  for (const auto& c : kCells) board[c.index] = c.before;
  StartGame(g, board);
  RevealSolution(g);
  for (const auto& c : kCells) {
    EXPECT_EQ(Show(g.board[c.index]), std::to_string(s[c.index] + 10)) << c.name;
  }
  for (int i = 0; i < 81; ++i) {
    // Judged by the board before the reveal, so the wrong given must survive as it was.
    const std::string expected =
        IsGiven(board[i].code) ? Show(board[i]) : std::to_string(s[i] + 10);
    EXPECT_EQ(Show(g.board[i]), expected) << "cell " << i;
  }
}

TEST_F(RevealSolutionTest, RemovingAndReenteringADigitAfterwardsCompletesTheGame) {
  const Solution s = SolvedGrid();
  StartGame(g, BoardOf({{0, 0, Coded(s[0])}}));
  // The pad acts on the selected Cell, so an open one is chosen first.
  HandleBoardTap(g, 3, 6);
  RevealSolution(g);
  // The board is now full and right, yet revealing alone does not count as solving.
  EXPECT_EQ(g.solvedFlag, 0);

  // Pad keys count from 0, so digit 7 is key 6.
  const int key = s[CellIndex(3, 6)] - 1;
  // The Cell already shows this digit, so the first tap removes it and the second enters it as the
  // last one missing.
  HandlePadTap(g, key);
  EXPECT_EQ(g.solvedFlag, 0);
  HandlePadTap(g, key);
  EXPECT_EQ(g.solvedFlag, 1);
  EXPECT_EQ(rec.calls.back(), "repaint 6");
}

}  // namespace
}  // namespace kw
