// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The program's one random source and the one formula by which every random number is drawn.
#include <cstdint>
#include <functional>

namespace kw {

// The generator: each step takes state * kRandomMultiplier + kRandomIncrement, and the raw value
// is bits 16..30 of the new state.
constexpr uint32_t kRandomMultiplier = 214013u;
constexpr uint32_t kRandomIncrement = 2531011u;
constexpr int RawOf(uint32_t state) {
  return static_cast<int>((state >> 16) & 0x7FFF);
}

struct RandomSource {
  uint32_t state = 0;
  // When set, raw values come from here instead of the generator (tests feed fixed sequences).
  std::function<int()> script;
};

void SeedRandom(RandomSource& rs, uint32_t seed);
int NextRandom(RandomSource& rs);  // 0..32767
// r * factor / 32767 truncated toward zero, for the factors 9.0, 8.99, 2.99, -2.99 and 10.0.
int RandomDraw(RandomSource& rs, double factor);

// Defined here so that the 1,500 and more draws of every candidate puzzle compile inline.
inline int NextRandom(RandomSource& rs) {
  if (rs.script) return rs.script() & 0x7FFF;
  rs.state = rs.state * kRandomMultiplier + kRandomIncrement;
  return RawOf(rs.state);
}

inline int RandomDraw(RandomSource& rs, double factor) {
  // Single-precision product with the float nearest 1/32767, widened, then scaled: for every raw
  // value and every factor in use this equals the exact quotient truncated toward zero.
  const float scaled = static_cast<float>(NextRandom(rs)) * (1.0f / 32767.0f);
  return static_cast<int>(static_cast<double>(scaled) * factor);
}

}  // namespace kw
