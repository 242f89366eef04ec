// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The program's one random source and the one formula by which every random number is drawn.
#include <cstdint>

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
};

void SeedRandom(RandomSource& rs, uint32_t seed);
int NextRandom(RandomSource& rs);  // 0..32767
// r * factor / 32767 truncated toward zero, for the factors 9.0, 8.99, 2.99, -2.99 and 10.0.
int RandomDraw(RandomSource& rs, double factor);
// The same draw from a raw value r already taken.
int RandomDrawOf(int raw, double factor);

// Defined here so that the 1,500 and more draws of every candidate puzzle compile inline.
inline int NextRandom(RandomSource& rs) {
  rs.state = rs.state * kRandomMultiplier + kRandomIncrement;
  return RawOf(rs.state);
}

inline int RandomDrawOf(int raw, double factor) {
  // Single-precision product with the float nearest 1/32767, widened, then scaled: for every raw
  // value and every factor in use this equals the exact quotient truncated toward zero.
  const float scaled = static_cast<float>(raw) * (1.0f / 32767.0f);
  return static_cast<int>(static_cast<double>(scaled) * factor);
}

inline int RandomDraw(RandomSource& rs, double factor) {
  return RandomDrawOf(NextRandom(rs), factor);
}

}  // namespace kw
