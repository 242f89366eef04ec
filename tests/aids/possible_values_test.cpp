// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/possible_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/model/test_support.h"

namespace kw {
namespace {

using namespace test;

struct FillPossibleValuesTest : GameTest {};

TEST_F(FillPossibleValuesTest, OpenCellsGetWhatTheirUnitsAllow) {
  // (0, 0) sees 1, 2, 3 in its row, 4, 5 in its column, 6, 7, 8 in its box.
  const Board eightAround = BoardOf({{1, 0, Coded(1)},
                                     {2, 0, Coded(12)},
                                     {6, 0, Coded(23)},
                                     {0, 4, Coded(4)},
                                     {0, 8, Coded(15)},
                                     {1, 1, Coded(26)},
                                     {2, 2, Coded(7)},
                                     {2, 1, Coded(18)}});
  const struct {
    const char* name;
    Board board;
    std::vector<Placed> expected;  // Cells that must change; all others must stay as they were
  } kCases[] = {
      {"eight digits around: the ninth is entered", eightAround, {{0, 0, Coded(19)}}},
      {"all nine around: a pencil cell becomes empty",
       BoardOf({{0, 6, Coded(9)}, {0, 0, Pencil({{1, 1}, {2, 2}})}}, eightAround),
       {{0, 0, Coded(0)}}},
      {"player's candidates replaced by the computed ones, flags dropped",
       BoardOf({{4, 0, Coded(4)},
                {5, 0, Coded(15)},
                {8, 0, Coded(6)},
                {0, 3, Coded(7)},
                {0, 5, Coded(18)},
                {0, 8, Coded(9)},
                {0, 0, Pencil({{1, 1}, {2, 2}})}}),
       {{0, 0, Pencil({{1, 1}, {2, 1}, {3, 1}})}}},
      {"a flagged digit counts as used, pencil marks do not",
       BoardOf({{5, 0, Coded(24)}, {3, 0, Pencil({{1, 1}, {2, 1}})}, {0, 0, Coded(0)}}),
       {{0, 0, Pencil({{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}})}}},
  };
  for (const auto& c : kCases) {
    StartGame(g, c.board);
    FillPossibleValues(g);
    // Only the named Cells are checked here; the rest of the board is open and filled too.
    for (const Placed& p : c.expected) {
      EXPECT_EQ(Show(CellAt(g, p.col, p.row)), Show(p.cell)) << c.name;
    }
    for (int i = 0; i < 81; ++i) {
      if (c.board[i].code != kEmpty && c.board[i].code != kPencil) {
        EXPECT_EQ(Show(g.board[i]), Show(c.board[i])) << c.name << " cell " << i;
      }
    }
  }
}

// Candidates worked out Cell by Cell from the rule: no given, entered or flagged digit d in the
// same row, column or box.
Board ReferenceFill(const Board& b) {
  Board out = b;
  for (int i = 0; i < 81; ++i) {
    if (b[i].code != kEmpty && b[i].code != kPencil) continue;
    std::vector<int> left;
    for (int d = 1; d <= 9; ++d) {
      bool used = false;
      for (int j = 0; j < 81; ++j) {
        const bool sameUnit = ColOf(j) == ColOf(i) || RowOf(j) == RowOf(i) ||
                              BoxOf(ColOf(j), RowOf(j)) == BoxOf(ColOf(i), RowOf(i));
        if (sameUnit && DigitOf(b[j].code) == d) used = true;
      }
      if (!used) left.push_back(d);
    }
    out[i] = Coded(left.empty() ? 0 : left.size() == 1 ? left[0] + 10 : kPencil);
    if (left.size() >= 2) {
      for (int d : left) out[i].marks[d - 1] = 1;
    }
  }
  return out;
}

TEST_F(FillPossibleValuesTest, MatchesCellByCellRuleOnRandomBoards) {
  std::mt19937 rng(7);
  for (int n = 0; n < 500; ++n) {
    StartGame(g, RandomBoard(rng));
    const Board before = g.board;
    FillPossibleValues(g);
    const Board first = g.board;
    ASSERT_EQ(Show(first), Show(ReferenceFill(before))) << "board " << n;

    // A second run only differs when the first one entered digits.
    bool entered = false;
    for (int i = 0; i < 81; ++i) entered |= IsEntered(first[i].code) && !IsEntered(before[i].code);
    FillPossibleValues(g);
    if (!entered) {
      EXPECT_EQ(Show(g.board), Show(first)) << "board " << n;
    }
  }
}

// One run takes the digits on the board before it and enters every single it finds, even two
// of one row; the next run counts the digits the first entered.
TEST_F(FillPossibleValuesTest, TwoSinglesOfOneRowAreBothEnteredAndTheNextRunCountsThem) {
  // Row 0 holds 1..5, 7, 8 and (0,0), (1,0) see a 9 in their columns: both are left with 6 only.
  StartGame(g, BoardOf({{2, 0, Coded(1)},
                        {3, 0, Coded(2)},
                        {4, 0, Coded(3)},
                        {5, 0, Coded(4)},
                        {6, 0, Coded(5)},
                        {7, 0, Coded(7)},
                        {8, 0, Coded(8)},
                        {0, 5, Coded(9)},
                        {1, 5, Coded(19)}}));
  FillPossibleValues(g);
  EXPECT_EQ(Show(CellAt(g, 0, 0)), "16");
  EXPECT_EQ(Show(CellAt(g, 1, 0)), "16");
  const Board first = g.board;
  for (const auto& [col, row] : {std::pair{0, 1}, {1, 2}, {2, 1}, {0, 3}, {1, 8}, {3, 1}})
    ASSERT_EQ(CellAt(g, col, row).marks[5], 1) << col << "," << row << " has a 6 after one run";
  FillPossibleValues(g);
  EXPECT_EQ(Show(g.board), Show(ReferenceFill(first)));
  EXPECT_EQ(Show(CellAt(g, 0, 0)), "16");
  EXPECT_EQ(Show(CellAt(g, 1, 0)), "16");
  // The Cells of their box and columns lose the 6; a Cell that sees neither keeps it.
  for (const auto& [col, row] : {std::pair{0, 1}, {1, 2}, {2, 1}, {0, 3}, {1, 8}})
    EXPECT_EQ(CellAt(g, col, row).marks[5], 0) << col << "," << row;
  EXPECT_EQ(CellAt(g, 3, 1).marks[5], 1);
}

}  // namespace
}  // namespace kw
