// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/swaps.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "generator/count_solutions.h"
#include "generator/solution_grid.h"
#include "generator_test_util.h"
#include "model/game_state.h"
#include "tests/generator/oracle/count_solutions_plain.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

using testing::FilledCells;

Board BaseWithout(std::initializer_list<std::pair<int, int>> cells) {
  Board b{};
  WriteBaseGrid(b);
  for (auto [c, r] : cells) b[CellIndex(c, r)].code = 0;
  return b;
}

TEST(DigitSwapsTest, TradeOnEmptyCellsOnly) {
  struct Case {
    const char* name;
    Board puzzle;
    bool traded;
  };
  const Case cases[] = {
      // 9 and 2 trade places in rows 0 and 2, columns 0 and 7: boxes 0 and 2 keep both digits.
      {"rectangle of 9 and 2 empty", BaseWithout({{0, 0}, {7, 0}, {0, 2}, {7, 2}}), true},
      {"one corner still given", BaseWithout({{0, 0}, {7, 0}, {0, 2}}), false},
      {"rows of different bands and columns of different stacks",
       BaseWithout({{0, 0}, {7, 0}, {0, 8}, {7, 8}}), false},
      {"only the centre empty", BaseWithout({{4, 4}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasDigitSwapOnGaps(FilledCells(c.puzzle)), c.traded) << c.name;
  }
}

TEST(DigitSwapsTest, LinesTradeOnEmptyCellsOnly) {
  // Rows 0 and 1 hold 9, 3, 7 and 3, 7, 9 in columns 0, 8 and 5: three digits, so no two of them
  // trade places alone.
  const Board rows = BaseWithout({{0, 0}, {8, 0}, {5, 0}, {0, 1}, {8, 1}, {5, 1}});
  EXPECT_TRUE(HasLineSwapOnGaps(FilledCells(rows)));
  EXPECT_FALSE(HasDigitSwapOnGaps(FilledCells(rows)));
  const Board oneGiven = BaseWithout({{0, 0}, {8, 0}, {5, 0}, {0, 1}, {8, 1}});
  EXPECT_FALSE(HasLineSwapOnGaps(FilledCells(oneGiven)));
  // Rows of different bands keep no box whole.
  const Board bands = BaseWithout({{0, 0}, {8, 0}, {5, 0}, {0, 3}, {8, 3}, {5, 3}});
  EXPECT_FALSE(HasLineSwapOnGaps(FilledCells(bands)));
  // Any two rows of one band trade places when both are empty, and so do any two columns of one
  // stack, the outer two included.
  const std::pair<int, int> kSameBand[] = {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {3, 5},
                                           {4, 5}, {6, 7}, {6, 8}, {7, 8}};
  for (const auto& [a, b] : kSameBand) {
    for (const bool columns : {false, true}) {
      Board twoLines{};
      WriteBaseGrid(twoLines);
      for (int k = 0; k < 9; ++k) {
        for (const int line : {a, b}) {
          twoLines[columns ? CellIndex(line, k) : CellIndex(k, line)].code = kEmpty;
        }
      }
      EXPECT_TRUE(HasLineSwapOnGaps(FilledCells(twoLines)))
          << (columns ? "columns " : "rows ") << a << " and " << b;
    }
  }
}

TEST(DigitSwapsTest, EveryListedSetLeavesTheBaseGridTwoSolutions) {
  // The step-by-step counter on the base grid with nothing but the set emptied: a second solution
  // is found, so each set is a sound proof wherever the shuffle moves it.
  const std::span<const CellSet> kinds[] = {kDigitSwapSets.All(), kLineSwapSets.All()};
  for (const std::span<const CellSet> sets : kinds) {
    ASSERT_FALSE(sets.empty());
    for (const CellSet& set : sets) {
      Board b{};
      WriteBaseGrid(b);
      int emptied = 0;
      for (int i = 0; i < 81; ++i) {
        if (!set.Has(i)) continue;
        b[i].code = kEmpty;
        ++emptied;
      }
      Solution first;
      EXPECT_GE(emptied, 4);
      EXPECT_EQ(CountSolutionsPlain(b, first).solutionCount, 2) << emptied << " Cells";
    }
  }
}

TEST(DigitSwapsTest, BaseCellsTrackEachCellThroughTheShuffle) {
  // The sets are listed for the base grid and tested on the base-grid Cells a candidate keeps, so
  // each Cell must come from one base Cell of its own: two Cells hold the same digit exactly when
  // their base Cells do, and Cells sharing a row, column or box came from base Cells sharing a
  // row, column or box.
  Board base{};
  WriteBaseGrid(base);
  GameState g;
  SeedRandom(g.random, 8);
  for (int round = 0; round < 50; ++round) {
    const ShuffledGrid grid = testing::LayFullGrid(g).grid;
    std::array<int, 81> origin{};
    for (int i = 0; i < 81; ++i) origin[i] = grid.BaseCell(ColOf(i), RowOf(i));
    std::array<bool, 81> seen{};
    for (int i = 0; i < 81; ++i) {
      ASSERT_FALSE(seen[origin[i]]);
      seen[origin[i]] = true;
    }
    auto unitsShared = [](int i, int j) {
      return (ColOf(i) == ColOf(j)) + (RowOf(i) == RowOf(j)) +
             (BoxOf(ColOf(i), RowOf(i)) == BoxOf(ColOf(j), RowOf(j)));
    };
    for (int i = 0; i < 81; ++i) {
      for (int j = 0; j < 81; ++j) {
        ASSERT_EQ(g.board[i].code == g.board[j].code, base[origin[i]].code == base[origin[j]].code);
        ASSERT_EQ(unitsShared(i, j) > 0, unitsShared(origin[i], origin[j]) > 0);
      }
    }
  }
}

TEST(DigitSwapsTest, ATradedCandidateIsNeverOneTheCounterAccepts) {
  for (int clues : {48, 42, 36, 30, 27, 24}) {
    GameState g;
    SeedRandom(g.random, 500u + clues);
    int traded = 0, linesOnly = 0;
    for (int i = 0; i < 3000; ++i) {
      const CellSet filled = testing::LayBuiltCandidate(g, clues).filled;
      const bool digits = HasDigitSwapOnGaps(filled), lines = HasLineSwapOnGaps(filled);
      if (!digits && !lines) continue;
      ++traded;
      linesOnly += !digits;
      Solution first;
      ASSERT_NE(CountSolutions(g.board, first).solutionCount, 1) << clues << " clues, " << i;
    }
    EXPECT_GT(traded, 0) << clues;
    if (clues <= 36) {
      EXPECT_GT(linesOnly, 0) << clues;
    }
  }
}

}  // namespace
}  // namespace kw
