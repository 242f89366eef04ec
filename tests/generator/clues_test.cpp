// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/clues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "generator/solution_grid.h"
#include "generator_test_util.h"
#include "model/game_state.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

using testing::Feed;
using testing::FilledCount;
using testing::RawFor9;
using CellList = std::vector<std::pair<int, int>>;

constexpr int kClear = 32767;  // partner draw 10: a filled partner is emptied
constexpr int kKeep = 3276;    // the largest raw value whose partner draw is 0
constexpr int kIgnored = 12345;

// Clue removal on the unshuffled grid, laid afterwards: its base-grid Cells are the Board's.
template <typename Source>
void RemoveAndLay(GameState& g, int target, Source& source) {
  const ShuffledGrid grid = testing::Unshuffled();
  LayCandidate(g, {grid, RemoveClues(grid, target, source)});
}

struct RemoveCluesTest : ::testing::Test {
  GameState g;

  CellList EmptyCells() const {
    CellList cells;
    for (int i = 0; i < 81; ++i) {
      if (g.board[i].code == 0) cells.push_back({ColOf(i), RowOf(i)});
    }
    std::sort(cells.begin(), cells.end());
    return cells;
  }
};

// The raw values that pick Cell (col, row): the row is drawn first.
std::vector<int> Pick(int col, int row) {
  // For example, Pick(1, 0) gives {0, 3641}, because (1 * 32767 + 8) / 9 is 3641.
  return {RawFor9(row), RawFor9(col)};
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

CellList Sorted(CellList cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST_F(RemoveCluesTest, PartnersOfPickedCellAreEmptiedInOrder) {
  const CellList partners = {{7, 0}, {1, 8}, {8, 7}, {8, 1}, {0, 7}, {0, 1}};
  for (int k = 1; k <= 6; ++k) {
    Feed feed{Concat({Pick(1, 0), {kIgnored}, std::vector<int>(k, kClear)})};
    RemoveAndLay(g, 79 - k, feed);  // the centre and the picked Cell leave 79
    CellList expected = {{4, 4}, {1, 0}};
    expected.insert(expected.end(), partners.begin(), partners.begin() + k);
    EXPECT_EQ(EmptyCells(), Sorted(expected)) << k << " partners";
    EXPECT_EQ(feed.taken, feed.values.size());
  }
  EXPECT_NE(CellAt(g, 7, 8).code, 0) << "the half-turn image is no partner";
}

TEST_F(RemoveCluesTest, DrawsAndStops) {
  struct Case {
    const char* name;
    std::vector<int> raws;  // all of them must be taken, and no more
    int target;
    CellList empty;  // besides the centre
  };
  const Case cases[] = {
      {"first draw is the row, second the column", Pick(5, 2), 79, {{5, 2}}},
      {"draws of 9 pick row 8 and column 8", {32767, 32767}, 79, {{8, 8}}},
      {"target reached by the picked Cell: no ignored value, no partner draw",
       Pick(1, 0),
       79,
       {{1, 0}}},
      {"stop exactly at target when a partner reaches it",
       Concat({Pick(1, 0), {kIgnored, kClear, kClear}}),
       77,
       {{1, 0}, {7, 0}, {1, 8}}},
      {"a partner draw of 0 leaves the partner filled",
       Concat({Pick(1, 0), {kIgnored, kKeep, kClear, kClear, kClear, kClear, kClear}}),
       74,
       {{1, 0}, {1, 8}, {8, 7}, {8, 1}, {0, 7}, {0, 1}}},
      // On the main diagonal partners 4 to 6 repeat earlier ones or the Cell itself; each still
      // takes its draw, so the next pick reads the values after all six.
      {"already empty partners take their draws",
       Concat({Pick(2, 2), {kIgnored}, std::vector<int>(6, kClear), Pick(0, 3)}),
       75,
       {{2, 2}, {6, 2}, {2, 6}, {6, 6}, {0, 3}}},
      {"an empty picked Cell is drawn again", Concat({Pick(4, 4), Pick(3, 1)}), 79, {{3, 1}}},
  };
  for (const Case& c : cases) {
    Feed feed{c.raws};
    RemoveAndLay(g, c.target, feed);
    CellList expected = c.empty;
    expected.push_back({4, 4});
    EXPECT_EQ(EmptyCells(), Sorted(expected)) << c.name;
    EXPECT_EQ(feed.taken, c.raws.size()) << c.name;
    EXPECT_EQ(FilledCount(g.board), c.target) << c.name;
  }
}

TEST_F(RemoveCluesTest, TargetEightyEmptiesOnlyTheCentreWithoutADraw) {
  Feed feed;
  RemoveAndLay(g, 80, feed);
  EXPECT_EQ(EmptyCells(), (CellList{{4, 4}}));
  EXPECT_EQ(feed.taken, 0u);
}

TEST_F(RemoveCluesTest, TargetZeroEmptiesEveryCell) {
  SeedRandom(g.random, 99);
  RemoveAndLay(g, 0, g.random);
  EXPECT_EQ(FilledCount(g.board), 0);
}

TEST(RemoveCluesSeededTest, LeavesExactlyTargetGivensAndAnEmptyCentre) {
  GameState g;
  Board full{};
  WriteBaseGrid(full);
  SeedRandom(g.random, 4242);
  for (int target = 0; target <= 80; ++target) {
    for (int round = 0; round < 20; ++round) {
      RemoveAndLay(g, target, g.random);
      ASSERT_EQ(FilledCount(g.board), target);
      ASSERT_EQ(CellAt(g, 4, 4).code, 0);
      for (int i = 0; i < 81; ++i) {
        ASSERT_TRUE(g.board[i].code == 0 || g.board[i].code == full[i].code);
      }
    }
  }
}

}  // namespace
}  // namespace kw
