// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/count_solutions.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/quick_search.h"
#include "generator_test_util.h"
#include "tests/generator/oracle/count_solutions_plain.h"

namespace kw {
namespace {

using testing::BoardFromRows;
using testing::SolutionFromRows;

// Puzzles written row by row, top row first.
const char* const kUnique30 =
    "..485.7.....2.4...8.2...9.5.7....69.3.......1.2.....3.2.196.4.37..5.8....98.4.1..";
const char* const kUnique30Solution =
    "934851726567294318812736945475183692386429571129675834251967483743518269698342157";
// The base grid with the rectangle (0, 0), (7, 0), (0, 2), (7, 2) emptied: 9 2 / 2 9 and 2 9 / 9 2
// both fit. The search meets (0, 0) first and tries 2 before 9.
const char* const kTwoSolutions =
    ".846175.3351249867.765834.1638924175195768342427351986519476238742835619863192754";
const char* const kTwoSolutionsFirst =
    "284617593351249867976583421638924175195768342427351986519476238742835619863192754";
// Finds a solution early, then searches past the step cap without finding a second.
const char* const kCapAfterFirst =
    "..........2.....3...43.96....7...5..3.......4..2...7...186.24.9.43....8....48...2";
const char* const kCapAfterFirstSolution =
    "136258947529764831874319625487126593351897264692543718718632459243975186965481372";

// Two solutions. The short search, taking the first of equally constrained gaps, finds both within
// its steps; taking the last of them, it would not.
const char* const kQuickTwoOnTies =
    "7..1.6..54...7.....19.48...6..9.15.3.95...17.1..7.5..9....1........2....8.16.7..2";

// Two solutions, the second found by the short search at the last of its steps.
const char* const kQuickTwoAtLastStep =
    "9...6...3....2.4....4...9....9......74.....98..3.4.....27.3.1.9....7....1...9.7.6";

using Counter = Search (*)(const Board&, Solution&);
struct NamedCounter {
  const char* name;
  Counter count;
};
const NamedCounter kCounters[] = {{"fast", CountSolutions}, {"plain", CountSolutionsPlain}};

TEST(CountSolutionsTest, KnownPuzzles) {
  struct Case {
    const char* name;
    const char* puzzle;
    int32_t count;
    bool capHit;
    const char* firstSolution;  // nullptr: the output stays as it was
  };
  const Case cases[] = {
      {"unique", kUnique30, 1, false, kUnique30Solution},
      {"two solutions, the smaller first", kTwoSolutions, 2, false, kTwoSolutionsFirst},
      {"cap after a first solution", kCapAfterFirst, 0, true, kCapAfterFirstSolution},
      {"no empty Cell", kTwoSolutionsFirst, 0, false, nullptr},
  };
  for (const NamedCounter& counter : kCounters) {
    for (const Case& c : cases) {
      Solution out;
      out.fill(77);
      const Search s = counter.count(BoardFromRows(c.puzzle), out);
      EXPECT_EQ(s.solutionCount, c.count) << counter.name << ": " << c.name;
      EXPECT_EQ(s.capHit, c.capHit) << counter.name << ": " << c.name;
      Solution expected;
      expected.fill(77);
      if (c.firstSolution) expected = SolutionFromRows(c.firstSolution);
      EXPECT_EQ(out, expected) << counter.name << ": " << c.name;
    }
  }
}

TEST(CountSolutionsTest, StepsCountedAsTheSearchGoes) {
  for (const NamedCounter& counter : kCounters) {
    Solution out{};
    // No empty Cell: the one step finds nothing to fill.
    EXPECT_EQ(counter.count(BoardFromRows(kTwoSolutionsFirst), out).searchSteps, 1);
    // One empty Cell: one step fills it and counts the solution.
    std::string oneEmpty = kTwoSolutionsFirst;
    oneEmpty[40] = '.';
    const Search s = counter.count(BoardFromRows(oneEmpty), out);
    EXPECT_EQ(s.searchSteps, 1) << counter.name;
    EXPECT_EQ(s.solutionCount, 1) << counter.name;
    // Past the cap every step still counts while the search unwinds.
    EXPECT_GT(counter.count(BoardFromRows(kCapAfterFirst), out).searchSteps, kSearchStepCap);
  }
}

TEST(QuickSearchTest, FindsTwoSolutionsWithinItsStepsAndNeverWhereThereIsOne) {
  struct Case {
    const char* name;
    const char* puzzle;
    bool two;
  };
  const Case cases[] = {
      {"two solutions on a rectangle", kTwoSolutions, true},
      {"two solutions, gaps tied on the fewest candidates", kQuickTwoOnTies, true},
      {"two solutions, the second at the last step", kQuickTwoAtLastStep, true},
      {"unique", kUnique30, false},
      {"no empty Cell", kTwoSolutionsFirst, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindsTwoSolutions(BoardFromRows(c.puzzle)), c.two) << c.name;
  }
}

TEST(CandidateDigitsTest, ColumnRowAndBoxEachRuleOutTheirDigits) {
  SearchGrid grid{};
  grid[CellIndex(3, 3)] = 5;  // same box as (5, 5) only
  grid[CellIndex(0, 5)] = 7;  // same row as (5, 5)
  grid[CellIndex(5, 0)] = 2;  // same column as (5, 5)
  auto digits = [&](int col, int row) {
    std::string s;
    const CandidateFlags flags = CandidateDigits(grid, col, row);
    for (int d = 1; d <= 9; ++d) {
      if (flags[d]) s += static_cast<char>('0' + d);
    }
    return s;
  };
  EXPECT_EQ(digits(5, 5), "134689");
  EXPECT_EQ(digits(6, 6), "123456789");
  EXPECT_EQ(digits(2, 5), "12345689");
  EXPECT_EQ(digits(5, 8), "13456789");
  EXPECT_EQ(digits(4, 4), "12346789");
}

}  // namespace
}  // namespace kw
