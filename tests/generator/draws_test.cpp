// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/draws.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generator/draws_ahead.h"
#include "model/random.h"

namespace kw {
namespace {

TEST(DrawsAheadTest, JumpsAheadEqualSingleSteps) {
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 20240601u}) {
    RandomSource rs;
    SeedRandom(rs, seed);
    for (int k = 0; k < static_cast<int>(kRandomJumps.size()); ++k) {
      EXPECT_EQ(JumpState(seed, k), rs.state) << "seed " << seed << " steps " << k;
      EXPECT_EQ(JumpOf(k).Apply(seed), rs.state) << "seed " << seed << " steps " << k;
      NextRandom(rs);
    }
    for (int k = static_cast<int>(kRandomJumps.size()); k < 1700; ++k) NextRandom(rs);
    EXPECT_EQ(JumpOf(1700).Apply(seed), rs.state) << "seed " << seed;
  }
}

TEST(DrawsAheadTest, ValuesTakenAheadAreTheNextStepsInBothForms) {
  constexpr int kCount = 20 * kRunsAhead;
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 20240601u}) {
    RandomSource rs;
    SeedRandom(rs, seed);
    std::vector<uint32_t> steps(kCount);
    for (uint32_t& raw : steps) raw = static_cast<uint32_t>(NextRandom(rs));
    // The form the processor runs (the wide one where it has 256-bit integer vectors), and the
    // plain one, built here without them.
    std::vector<uint32_t> picked(kCount), plain(kCount);
    RawValuesAhead(seed, picked.data(), kCount);
    TakeRawValuesAhead(seed, plain.data(), kCount);
    EXPECT_EQ(picked, steps) << "seed " << seed;
    EXPECT_EQ(plain, steps) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kw
