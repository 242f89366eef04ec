// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The generator's draws in integers, straight from the raw values: the exact quotients truncated
// toward zero, which RandomDraw gives for the same factors, without a float conversion. The raw
// values are taken from the state kept in a register, so the 1,500 and more draws of a candidate
// do not go through memory.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/random.h"

namespace kw {

// Each quotient as one multiplication and one shift, exact for every raw value 0..32767.
constexpr int DrawNine(int raw) {  // RandomDraw(rs, 9.0): raw * 9 / 32767
  return static_cast<int>((static_cast<uint64_t>(raw) * 147461) >> 29);
}
constexpr int DrawShift(int raw) {  // RandomDraw(rs, 8.99): raw * 899 / 3276700
  return static_cast<int>((static_cast<uint64_t>(raw) * 147297) >> 29);
}
// RandomDraw(rs, 2.99): raw * 299 / 3276700; the draw with -2.99 is its negation.
constexpr int DrawThird(int raw) {
  return (raw * 24495) >> 28;
}
constexpr int DrawTen(int raw) {  // RandomDraw(rs, 10.0): raw * 10 / 32767
  return static_cast<int>((static_cast<uint64_t>(raw) * 81923) >> 28);
}

// k steps of the generator at once: the state k steps on is state * mul + add. Draws whose count
// is known ahead are then taken side by side instead of one after another.
struct RandomJump {
  uint32_t mul = 1, add = 0;
  constexpr uint32_t Apply(uint32_t state) const { return mul * state + add; }
  constexpr RandomJump Then(const RandomJump& next) const {
    return {next.mul * mul, next.mul * add + next.add};
  }
};
constexpr RandomJump kRandomStep{kRandomMultiplier, kRandomIncrement};
constexpr std::array<RandomJump, 17> kRandomJumps = [] {
  std::array<RandomJump, 17> jumps{};
  for (size_t k = 1; k < jumps.size(); ++k) jumps[k] = jumps[k - 1].Then(kRandomStep);
  return jumps;
}();
constexpr uint32_t JumpState(uint32_t state, int k) {  // k up to 16
  return kRandomJumps[k].Apply(state);
}
// Any number of steps, by doubling.
constexpr RandomJump JumpOf(uint32_t steps) {
  RandomJump total, power = kRandomStep;
  for (; steps != 0; steps >>= 1, power = power.Then(power)) {
    if (steps & 1) total = total.Then(power);
  }
  return total;
}

// Raw values from a state held here, written back by the caller.
struct StateDraws {
  uint32_t state;
  int Next() {
    state = state * kRandomMultiplier + kRandomIncrement;
    return RawOf(state);
  }
};

}  // namespace kw
