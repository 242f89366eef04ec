// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generator/draws.h"
#include "generator/draws_ahead.h"
#include "tests/generator/generator_test_util.h"

namespace kw {
namespace {

using testing::FeedRaw;

struct Factor {
  double value;
  int64_t num, den;         // the factor as an exact fraction
  int (*integerDraw)(int);  // the generator's integer form of the same draw
};
int NegatedThird(int raw) {
  return -DrawThird(raw);
}
constexpr Factor kFactors[] = {{9.0, 9, 1, DrawNine},
                               {8.99, 899, 100, DrawShift},
                               {2.99, 299, 100, DrawThird},
                               {-2.99, -299, 100, NegatedThird},
                               {10.0, 10, 1, DrawTen}};

int DrawOf(int raw, double factor) {
  RandomSource rs;
  FeedRaw(rs, {raw});
  return RandomDraw(rs, factor);
}

TEST(RandomDrawTest, EveryRawValueGivesTheExactQuotientTruncated) {
  for (const Factor& f : kFactors) {
    for (int64_t r = 0; r <= 32767; ++r) {
      // C++ integer division truncates toward zero, the sign of -2.99 included.
      const int64_t exact = r * f.num / (32767 * f.den);
      ASSERT_EQ(DrawOf(static_cast<int>(r), f.value), exact)
          << "raw " << r << " factor " << f.value;
      ASSERT_EQ(f.integerDraw(static_cast<int>(r)), exact) << "raw " << r << " factor " << f.value;
    }
  }
}

TEST(RandomDrawTest, Boundaries) {
  struct Case {
    int raw;
    double factor;
    int result;
  };
  const Case cases[] = {
      {0, 9.0, 0},        {0, 8.99, 0},       {0, 2.99, 0},       {0, -2.99, 0},
      {0, 10.0, 0},       {32767, 9.0, 9},    {32767, 8.99, 8},   {32767, 2.99, 2},
      {32767, -2.99, -2}, {32767, 10.0, 10},  {3640, 9.0, 0},     {3641, 9.0, 1},
      {32766, 9.0, 8},    {3276, 10.0, 0},    {3277, 10.0, 1},    {32766, 10.0, 9},
      {10958, 2.99, 0},   {10959, 2.99, 1},   {21917, 2.99, 1},   {21918, 2.99, 2},
      {10958, -2.99, 0},  {10959, -2.99, -1}, {21918, -2.99, -2}, {29158, 8.99, 7},
      {29159, 8.99, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawOf(c.raw, c.factor), c.result) << "raw " << c.raw << " factor " << c.factor;
  }
}

TEST(RandomSourceTest, SeededSequenceFollowsTheGenerator) {
  // state := state * 214013 + 2531011, raw value = bits 16..30 of the state.
  RandomSource rs;
  SeedRandom(rs, 1);
  for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(NextRandom(rs), expected);
  SeedRandom(rs, 1);
  EXPECT_EQ(NextRandom(rs), 41);  // seeding again starts over
}

TEST(RandomSourceTest, JumpsAheadEqualSingleSteps) {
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

bool ProcessorHasWideVectors() {
#if defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

TEST(RandomSourceTest, ValuesTakenAheadAreTheNextStepsInBothForms) {
  constexpr int kCount = 20 * kRunsAhead;
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 20240601u}) {
    RandomSource rs;
    SeedRandom(rs, seed);
    std::vector<uint32_t> steps(kCount);
    for (uint32_t& raw : steps) raw = static_cast<uint32_t>(NextRandom(rs));
    std::vector<uint32_t> plain(kCount), wide(kCount), picked(kCount);
    RawValuesAheadPlain(seed, plain.data(), kCount);
    RawValuesAhead(seed, picked.data(), kCount);
    EXPECT_EQ(plain, steps) << "seed " << seed;
    EXPECT_EQ(picked, steps) << "seed " << seed;
    // The wide form runs wherever the processor has the vectors it is built for, and only there.
    ASSERT_EQ(RawValuesAheadWide(seed, wide.data(), kCount), ProcessorHasWideVectors());
    if (ProcessorHasWideVectors()) {
      EXPECT_EQ(wide, steps) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace kw
