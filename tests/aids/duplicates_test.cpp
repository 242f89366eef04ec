// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/duplicates.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/test_support.h"

namespace kw {
namespace {

using namespace test;

// Picks the unit by kind: 0 compares rows, 1 columns, and any other value boxes. A Cell shares all
// three units with itself, so SameUnit(i, i, kind) is true and callers that count matches must
// allow for it.
bool SameUnit(int a, int b, int kind) {
  switch (kind) {
    case 0:
      return RowOf(a) == RowOf(b);
    case 1:
      return ColOf(a) == ColOf(b);
    default:
      return BoxOf(ColOf(a), RowOf(a)) == BoxOf(ColOf(b), RowOf(b));
  }
}

// The flags as the rule states them, counted Cell by Cell over each of the Cell's three units.
Board ReferenceMarks(const Board& b) {
  // Flags are written to a copy while the rule reads only b, so a Cell already handled can't
  // influence a later one.
  Board out = b;
  for (int i = 0; i < 81; ++i) {
    const Cell& cell = b[i];
    if (IsEntered(cell.code) || IsFlagged(cell.code)) {
      const int d = DigitOf(cell.code);
      bool clash = false;
      for (int kind = 0; kind < 3; ++kind) {
        int count = 0;
        for (int j = 0; j < 81; ++j) {
          if (!SameUnit(i, j, kind)) continue;
          if (DigitOf(b[j].code) == d) ++count;
          // Any nonzero mark counts, so a candidate flagged earlier (2) weighs the same as a plain
          // one (1).
          if (b[j].code == kPencil && b[j].marks[d - 1] != 0) ++count;
        }
        // The Cell counts itself once in each unit, so a clash takes 2. The count restarts per
        // unit; one total over all three would reach 3 for a lone digit.
        clash |= count >= 2;
      }
      // Rebuilt from the digit, so an old flag is dropped as well as a new one set: a 5 becomes 25
      // with a clash and 15 without, whether it came in as 15 or 25.
      out[i].code = static_cast<uint8_t>(d + (clash ? 20 : 10));
    } else if (cell.code == kPencil) {
      for (int k = 0; k < 9; ++k) {
        if (cell.marks[k] == 0) continue;
        bool placed = false;
        for (int j = 0; j < 81; ++j) {
          const bool near = SameUnit(i, j, 0) || SameUnit(i, j, 1) || SameUnit(i, j, 2);
          // Only placed digits matter here, so two equal candidates never flag each other.
          placed |= near && DigitOf(b[j].code) == k + 1;
        }
        out[i].marks[k] = placed ? 2 : 1;
      }
    }
  }
  return out;
}

// The fixed seed makes a failing board number reproducible. The second run starts from flags that
// are already right and must leave them unchanged.
TEST(MarkDuplicatesTest, MatchesTheRuleOnRandomBoardsWhateverTheOldFlags) {
  std::mt19937 rng(11);
  for (int n = 0; n < 2000; ++n) {
    GameState g;
    g.board = RandomBoard(rng);
    const Board expected = ReferenceMarks(g.board);
    MarkDuplicates(g);
    ASSERT_EQ(Show(g.board), Show(expected)) << "board " << n;
    MarkDuplicates(g);
    ASSERT_EQ(Show(g.board), Show(expected)) << "second run, board " << n;
  }
}

TEST(MarkDuplicatesTest, ClashCases) {
  const struct {
    const char* name;
    Board board;
    std::vector<Placed> expected;  // Cells that change; all others stay as they were
  } kCases[] = {
      {"two entered 5s in one row",
       BoardOf({{1, 3, Coded(15)}, {7, 3, Coded(15)}}),
       {{1, 3, Coded(25)}, {7, 3, Coded(25)}}},
      {"a lone flagged 5 loses its flag", BoardOf({{1, 3, Coded(25)}}), {{1, 3, Coded(15)}}},
      {"entered 5 and given 5 in one box: only the entered one",
       BoardOf({{3, 3, Coded(15)}, {5, 4, Coded(5)}}),
       {{3, 3, Coded(25)}}},
      {"entered 5 and candidate 5 in one column",
       BoardOf({{2, 0, Coded(15)}, {2, 8, Pencil({{5, 1}, {6, 1}})}}),
       {{2, 0, Coded(25)}, {2, 8, Pencil({{5, 2}, {6, 1}})}}},
      {"two candidate 5s, no 5 placed: neither flagged",
       BoardOf({{0, 2, Pencil({{5, 2}})}, {8, 2, Pencil({{5, 1}})}}),
       {{0, 2, Pencil({{5, 1}})}}},
      {"a given 5 flags a candidate in its box but is never flagged itself",
       BoardOf({{6, 6, Coded(5)}, {8, 8, Pencil({{5, 1}})}, {7, 7, Coded(5)}}),
       {{8, 8, Pencil({{5, 2}})}}},
      {"no clash: nothing changes",
       BoardOf({{0, 0, Coded(11)}, {4, 4, Coded(11)}, {8, 8, Pencil({{2, 1}, {3, 1}})}}),
       {}},
  };
  for (const auto& c : kCases) {
    GameState g;
    g.board = c.board;
    MarkDuplicates(g);
    Board expected = c.board;
    // Starting from the input board means a Cell missing from the expected list must come out
    // unchanged, as with the two clashing givens in one box.
    for (const Placed& p : c.expected) expected[CellIndex(p.col, p.row)] = p.cell;
    EXPECT_EQ(Show(g.board), Show(expected)) << c.name;
  }
}

TEST(MarkDuplicatesTest, RemovingOneOfTwoClashingDigitsUnflagsTheOther) {
  GameState g;
  g.board = BoardOf({{1, 3, Coded(15)}, {7, 3, Coded(15)}});
  MarkDuplicates(g);
  ASSERT_EQ(Show(CellAt(g, 7, 3)), "25");
  // Changing a Cell directly leaves the other one's flag stale at 25 until the next MarkDuplicates
  // call recomputes it.
  CellAt(g, 1, 3) = Coded(0);
  MarkDuplicates(g);
  EXPECT_EQ(Show(CellAt(g, 7, 3)), "15");
}

TEST(MarkDuplicatesTest, RightDigitIsStillFlaggedWhenItClashes) {
  GameState g;
  g.solution = SolvedGrid();
  const int i = CellIndex(2, 2);
  g.board[i] = Coded(g.solution[i] + 10);
  // Rows 2 and 7 lie in different boxes, so the column alone causes the clash. The flag depends on
  // the board, not on whether the digit matches the solution.
  g.board[CellIndex(2, 7)] = Coded(g.solution[i] + 10);  // the same digit further down the column
  MarkDuplicates(g);
  EXPECT_EQ(g.board[i].code, g.solution[i] + 20);
}

TEST(ClearDuplicateFlagsTest, RemovesEveryFlagAndMarkingRestoresThem) {
  std::mt19937 rng(5);
  for (int n = 0; n < 200; ++n) {
    GameState g;
    g.board = RandomBoard(rng);
    MarkDuplicates(g);
    // Kept both to derive the cleared board and to compare with after marking again, since flags
    // follow entirely from digits and candidates.
    const Board marked = g.board;

    ClearDuplicateFlags(g);
    for (int i = 0; i < 81; ++i) {
      Cell expected = marked[i];
      if (IsFlagged(expected.code)) expected.code = static_cast<uint8_t>(expected.code - 10);
      // Clearing turns a flagged candidate from 2 back to 1 rather than 0, so the candidate itself
      // survives.
      for (uint8_t& m : expected.marks) m = m == 2 ? 1 : m;
      ASSERT_EQ(Show(g.board[i]), Show(expected)) << "board " << n << " cell " << i;
    }
    MarkDuplicates(g);
    ASSERT_EQ(Show(g.board), Show(marked)) << "board " << n;
  }
}

}  // namespace
}  // namespace kw
