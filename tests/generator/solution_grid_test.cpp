// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/solution_grid.h"

#include <gtest/gtest.h>

#include <utility>

#include "generator_test_util.h"
#include "model/game_state.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

using testing::CodesOf;
using testing::Feed;
using testing::RawFor9;

// Every Cell gets its own code 1..81, so that where each code lands shows the movement.
Board NumberedBoard() {
  // These codes go past 9, so the board suits only operations that move Cells, not those that
  // relabel digits.
  Board b{};
  for (int i = 0; i < 81; ++i) b[i].code = static_cast<uint8_t>(i + 1);
  return b;
}

// Finds where the Cell that started at (col, row) is now, by searching for its original index plus
// one. A code that got lost gives (-1, -1), which equals no expected place and so fails the
// comparison.
std::pair<int, int> WhereIs(const Board& b, int col, int row) {
  for (int i = 0; i < 81; ++i) {
    if (b[i].code == CellIndex(col, row) + 1) return {ColOf(i), RowOf(i)};
  }
  return {-1, -1};
}

using Op = void (*)(Board&);

TEST(ShuffleTest, GeometricTransformationsMoveCellsAsSeenOnScreen) {
  // A symmetry of the square is fixed by where it sends Cell (0, 0) and its right neighbour.
  struct Case {
    const char* name;
    Op op;
    std::pair<int, int> corner, neighbour;
  };
  // The corner has four possible images and its neighbour two for each, which tells all eight
  // symmetries apart. The places are destinations: a clockwise turn sends the top left corner to
  // (8, 0) and its neighbour below it to (8, 1). A turn in the wrong direction would send the
  // corner to (0, 8).
  const Case cases[] = {
      {"MirrorLeftRight", MirrorLeftRight, {8, 0}, {7, 0}},
      {"MirrorTopBottom", MirrorTopBottom, {0, 8}, {1, 8}},
      {"RotateHalfTurn", RotateHalfTurn, {8, 8}, {7, 8}},
      {"ReflectAntiDiagonal", ReflectAntiDiagonal, {8, 8}, {8, 7}},
      {"RotateClockwise", RotateClockwise, {8, 0}, {8, 1}},
      {"RotateCounterClockwise", RotateCounterClockwise, {0, 8}, {0, 7}},
      {"Transpose", Transpose, {0, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    Board b = NumberedBoard();
    c.op(b);
    EXPECT_EQ(WhereIs(b, 0, 0), c.corner) << c.name;
    EXPECT_EQ(WhereIs(b, 1, 0), c.neighbour) << c.name;
  }
}

TEST(ShuffleTest, SelfInverseTransformationsAndQuarterTurnsUndoThemselves) {
  const Board start = NumberedBoard();
  const Op selfInverse[] = {MirrorLeftRight, MirrorTopBottom, RotateHalfTurn, ReflectAntiDiagonal,
                            Transpose};
  for (Op op : selfInverse) {
    Board b = start;
    op(b);
    // Without this check an operation that did nothing would pass as its own inverse.
    EXPECT_NE(CodesOf(b), CodesOf(start));
    op(b);
    EXPECT_EQ(CodesOf(b), CodesOf(start));
  }
  // A quarter turn done twice is a half turn, so the two directions are tested against each other.
  Board b = start;
  RotateClockwise(b);
  RotateCounterClockwise(b);
  EXPECT_EQ(CodesOf(b), CodesOf(start));

  // Value mirroring needs real digits. On the numbered board code 10 would become 0 and then be
  // skipped as empty, never coming back.
  Board grid{};
  WriteBaseGrid(grid);
  Board mirrored = grid;
  MirrorValues(mirrored);
  MirrorValues(mirrored);
  EXPECT_EQ(CodesOf(mirrored), CodesOf(grid));
}

TEST(ShuffleTest, ValueTransformationsRelabelDigitsAndLeaveEmptyCells) {
  struct Case {
    int k;  // -1 for MirrorValues
    int before, after;
  };
  // The shifts probe both sides of the wrap: 8 + 1 = 9 stays, while 9 + 1 = 10 becomes 1. The
  // largest shift takes 9 to 17 and so to 8. Code 0 must stay 0 under both kinds of change.
  const Case cases[] = {{-1, 1, 9}, {-1, 9, 1}, {-1, 5, 5}, {-1, 0, 0}, {8, 1, 9}, {8, 2, 1},
                        {8, 9, 8},  {0, 7, 7},  {1, 9, 1},  {1, 8, 9},  {4, 0, 0}};
  for (const Case& c : cases) {
    Board b{};
    // One Cell is enough, since both operations treat each Cell by itself.
    b[17].code = static_cast<uint8_t>(c.before);
    if (c.k < 0) {
      MirrorValues(b);
    } else {
      ShiftValues(b, c.k);
    }
    EXPECT_EQ(b[17].code, c.after) << "k " << c.k << " digit " << c.before;
  }
}

TEST(ShuffleTest, LineSwapsExchangeWholeLinesAndASwapWithItselfChangesNothing) {
  Board b = NumberedBoard();
  // The outer rows of a band are swapped, so the row between them can be checked for staying put.
  SwapRows(b, 6, 8);
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(WhereIs(b, c, 6), std::make_pair(c, 8));
    EXPECT_EQ(WhereIs(b, c, 8), std::make_pair(c, 6));
    EXPECT_EQ(WhereIs(b, c, 7), std::make_pair(c, 7));
  }
  b = NumberedBoard();
  SwapColumns(b, 3, 4);
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(WhereIs(b, 3, r), std::make_pair(4, r));
    EXPECT_EQ(WhereIs(b, 4, r), std::make_pair(3, r));
  }
  // A round may draw the same line twice, so a swap with itself has to be harmless.
  b = NumberedBoard();
  SwapRows(b, 5, 5);
  SwapColumns(b, 2, 2);
  EXPECT_EQ(CodesOf(b), CodesOf(NumberedBoard()));
}

TEST(ShuffleTest, BaseGridIsAValidFullGrid) {
  Board b{};
  WriteBaseGrid(b);
  EXPECT_TRUE(testing::IsValidFullGrid(CodesOf(b)));
  // A grid written with columns and rows exchanged would still be valid, so single Cells are
  // checked too: (8, 0) and (0, 8) hold different digits, 3 and 8, and would show it.
  EXPECT_EQ(b[CellIndex(0, 0)].code, 9);
  EXPECT_EQ(b[CellIndex(8, 0)].code, 3);
  EXPECT_EQ(b[CellIndex(0, 8)].code, 8);
  EXPECT_EQ(b[CellIndex(7, 1)].code, 6);
}

TEST(ShuffleTest, RoundDrawsComeInOrderAndShiftIsDrawnOnlyForItsTransformation) {
  struct Case {
    std::vector<int> raws;
    ShuffleRound expected;
  };
  // The raw values sit just above a step: 10959 * 2.99 / 32767 is barely over 1, 21918 * 2.99 /
  // 32767 barely over 2 and 29159 * 8.99 / 32767 barely over 8. A small difference in rounding
  // between the two forms would therefore change a result.
  const Case cases[] = {
      // Shift: the amount follows the transformation draw; band 1, offsets 0 and -2 give rows
      // 3 and 5; band 2, offsets -1 and 0 give columns 7 and 6.
      {{RawFor9(1), 29159, 10959, 0, 21918, 21918, 10959, 0}, {1, 8, 3, 5, 7, 6}},
      // Draw 9 applies nothing but the round still swaps with six more draws.
      {{32767, 32767, 32767, 10959, 0, 0, 0}, {9, 0, 8, 7, 0, 0}},
      {{RawFor9(6), 0, 0, 0, 10959, 21918, 21918}, {6, 0, 0, 0, 5, 5}},
  };
  // The step-by-step draws, then the integer draws of the game's form.
  for (const Case& c : cases) {
    Feed feed{c.raws};
    const ShuffleRound plain = DrawShuffleRound(feed.Raws());
    // Shows that the round took every raw value of its case and no more: eight with a shift, seven
    // without.
    EXPECT_EQ(feed.taken, c.raws.size());
    const std::vector<uint32_t> raws(c.raws.begin(), c.raws.end());
    // The integer form must know from the first raw value alone whether a shift draw follows,
    // because that moves the place of the six line draws.
    const int shifts = ShiftsAt(raws[0]);
    EXPECT_EQ(static_cast<size_t>(7 + shifts), c.raws.size());
    for (const ShuffleRound& got : {plain, RoundAt(raws.data(), shifts)}) {
      EXPECT_EQ(got.transformation, c.expected.transformation);
      EXPECT_EQ(got.shift, c.expected.shift);
      EXPECT_EQ(std::make_pair(got.rowA, got.rowB),
                std::make_pair(c.expected.rowA, c.expected.rowB));
      EXPECT_EQ(std::make_pair(got.colA, got.colB),
                std::make_pair(c.expected.colA, c.expected.colB));
    }
  }
}

TEST(ShuffleTest, AllZeroDrawsLayExactlyTheBaseGrid) {
  // Draw 0 every time: 200 value mirrors (an even number) and every line swapped with itself.
  Board base{};
  WriteBaseGrid(base);
  GameState plain, fast;
  // The second feed is copied before either is used, so both forms start from the first raw value.
  // Seven values a round are enough because draw 0 is never a shift.
  Feed plainFeed{std::vector<int>(kShuffleRounds * 7, 0)}, fastFeed = plainFeed;
  LayShuffledGridPlain(plain, plainFeed.Raws());
  // With all Cells in the set the candidate is the whole grid and can be compared with the base
  // grid directly.
  LayCandidate(fast, {testing::ShuffleFed(fastFeed), CellSet::All()});
  for (const GameState* g : {&plain, &fast}) EXPECT_EQ(CodesOf(g->board), CodesOf(base));
  EXPECT_EQ(plainFeed.taken, static_cast<size_t>(kShuffleRounds * 7));
  EXPECT_EQ(fastFeed.taken, static_cast<size_t>(kShuffleRounds * 7));
}

TEST(ShuffleTest, ShuffledGridIsValidWithNoMarksWhateverTheDraws) {
  // The same state serves all seeds, so each later lay also has to replace the grid of the one
  // before.
  GameState g;
  g.board[5].code = kPencil;
  g.board[5].marks[2] = 1;  // left over from a game: the lay starts from a cleared Board
  for (uint32_t seed = 0; seed < 300; ++seed) {
    SeedRandom(g.random, seed);
    LayShuffledGridPlain(g);
    ASSERT_TRUE(testing::IsValidFullGrid(CodesOf(g.board))) << "seed " << seed;
    for (const Cell& cell : g.board) ASSERT_EQ(cell.marks, (std::array<uint8_t, 9>{}));
  }
}

}  // namespace
}  // namespace kw
