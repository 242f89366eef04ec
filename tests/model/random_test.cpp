// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generator/draws.h"

namespace kw {
namespace {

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
  return RandomDrawOf(raw, factor);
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
  // A draw takes the next raw value: 18467 * 9 / 32767 is 5.07.
  EXPECT_EQ(RandomDraw(rs, 9.0), 5);
  EXPECT_EQ(NextRandom(rs), 6334);
}

}  // namespace
}  // namespace kw
