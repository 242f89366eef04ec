// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The fast grid layer and the fast counter against their step-by-step forms.
#include <gtest/gtest.h>

#include "generator/clues.h"
#include "generator/count_solutions.h"
#include "generator/quick_search.h"
#include "generator/solution_grid.h"
#include "generator_test_util.h"
#include "model/game_state.h"
#include "tests/generator/oracle/count_solutions_plain.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

using testing::CodesOf;

TEST(FastFormsTest, LaidGridAndCandidateMatchTheStepByStepFormForManySeeds) {
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    GameState fast, plain;
    SeedRandom(fast.random, seed * 2654435761u);
    SeedRandom(plain.random, seed * 2654435761u);
    testing::LayFullGrid(fast);
    LayShuffledGridPlain(plain);
    ASSERT_EQ(CodesOf(fast.board), CodesOf(plain.board)) << "seed " << seed;
    ASSERT_EQ(fast.random.state, plain.random.state) << "seed " << seed;
    const int target = 24 + static_cast<int>(seed % 57);
    testing::LayBuiltCandidate(fast, target);
    BuildSolutionGridPlain(plain, target);
    ASSERT_EQ(CodesOf(fast.board), CodesOf(plain.board)) << "seed " << seed;
    ASSERT_EQ(fast.random.state, plain.random.state) << "seed " << seed;
  }
}

TEST(FastFormsTest, RawValuesFedByATestTakeTheSameDrawsAsTheGenerator) {
  // The generator's own raw values, fed as a test feeds chosen ones: the game's forms take them
  // from such a feed exactly as from the random source, so tests that choose the draws test the
  // code the game runs.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    GameState fed, plain;
    RandomSource rs;
    SeedRandom(rs, seed);
    SeedRandom(plain.random, seed);
    testing::Feed feed;
    for (RandomSource replay = rs; feed.values.size() < 20000;) {
      feed.values.push_back(NextRandom(replay));
    }
    const int target = 24 + static_cast<int>(seed % 57);
    const ShuffledGrid grid = testing::ShuffleFed(feed);
    LayCandidate(fed, {grid, RemoveClues(grid, target, feed)});
    BuildSolutionGridPlain(plain, target);
    ASSERT_EQ(CodesOf(fed.board), CodesOf(plain.board)) << "seed " << seed;
    ASSERT_EQ(JumpOf(static_cast<uint32_t>(feed.taken)).Apply(rs.state), plain.random.state)
        << "seed " << seed;
  }
}

TEST(FastFormsTest, EveryTransformationAloneMatches) {
  // One transformation, then only line swaps, so that each case of the bookkeeping is met on its
  // own as well as in the long runs above.
  struct Case {
    int transformation, shift;
  };
  std::vector<Case> cases;
  for (int t = 0; t <= 9; ++t) cases.push_back({t, 0});
  cases.push_back({kShiftValues, 3});
  cases.push_back({kShiftValues, 8});
  for (const Case& c : cases) {
    std::vector<int> raws;
    for (int round = 0; round < kShuffleRounds; ++round) {
      const int t = round == 0 ? c.transformation : kNoTransformation;
      raws.push_back(testing::RawFor9(t));
      // The smallest raw value whose draw with 8.99 gives the shift.
      if (t == kShiftValues) raws.push_back((c.shift * 3276700 + 898) / 899);
      raws.insert(raws.end(), {10959, 0, 21918, 21918, 10959, 0});
    }
    GameState fast, plain;
    testing::Feed fastFeed{raws}, plainFeed{raws};
    LayCandidate(fast, {testing::ShuffleFed(fastFeed), CellSet::All()});
    LayShuffledGridPlain(plain, plainFeed.Raws());
    EXPECT_EQ(CodesOf(fast.board), CodesOf(plain.board))
        << "transformation " << c.transformation << " shift " << c.shift;
    EXPECT_EQ(fastFeed.taken, raws.size());
    EXPECT_EQ(plainFeed.taken, raws.size());
  }
}

struct Outcomes {
  int ones = 0, twos = 0, caps = 0, quickTwos = 0;
};

// Candidates at one level from one seed, each counted by both counters. (The outcomes come back
// through a parameter because the checks inside stop the function early.)
void CompareCounters(int clues, uint32_t seed, int candidates, Outcomes& seen) {
  GameState g;
  SeedRandom(g.random, seed);
  for (int i = 0; i < candidates; ++i) {
    testing::LayBuiltCandidate(g, clues);
    Solution fastOut, plainOut;
    fastOut.fill(42);
    plainOut.fill(42);
    const Search fast = CountSolutions(g.board, fastOut);
    const Search plain = CountSolutionsPlain(g.board, plainOut);
    ASSERT_EQ(fast.solutionCount, plain.solutionCount) << clues << " clues, candidate " << i;
    ASSERT_EQ(fast.capHit, plain.capHit) << clues << " clues, candidate " << i;
    ASSERT_EQ(fast.searchSteps, plain.searchSteps) << clues << " clues, candidate " << i;
    ASSERT_EQ(fastOut, plainOut) << clues << " clues, candidate " << i;
    // The short search rejects only what the counter rejects as well.
    const bool quickTwo = FindsTwoSolutions(g.board);
    if (quickTwo) {
      ASSERT_NE(plain.solutionCount, 1) << clues << " clues, candidate " << i;
    }
    seen.quickTwos += quickTwo;
    seen.caps += fast.capHit;
    seen.twos += fast.solutionCount == 2;
    seen.ones += fast.solutionCount == 1;
  }
}

TEST(FastFormsTest, CountersAgreeOnManyCandidatesAtEveryLevel) {
  for (int clues : {48, 42, 36, 30, 27, 24}) {
    Outcomes seen;
    CompareCounters(clues, 1000u + clues, 4000, seen);
    // The sample reaches the outcomes that matter at each level.
    EXPECT_GT(seen.twos, 0) << clues;
    EXPECT_GT(seen.quickTwos, 0) << clues;
    if (clues >= 30) {
      EXPECT_GT(seen.ones, 0) << clues;
    }
    if (clues <= 36) {
      EXPECT_GT(seen.caps, 0) << clues;
    }
  }
}

TEST(FastFormsTest, CountersAgreeOnSparsePuzzlesWithManySolutions) {
  // Far fewer givens than any level: deep searches, early second solutions and caps.
  Outcomes twelve, none;
  CompareCounters(12, 77, 300, twelve);
  CompareCounters(0, 78, 20, none);
  EXPECT_EQ(twelve.ones, 0);
  EXPECT_GT(twelve.twos, 0);
  EXPECT_GT(twelve.caps, 0);
  EXPECT_EQ(none.twos, 20);
}

}  // namespace
}  // namespace kw
