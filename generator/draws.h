#pragma once
// The generator's draws in integers, straight from the raw values: the exact quotients truncated
// toward zero, which RandomDraw gives for the same factors, without a float conversion. Where no
// script feeds the source the raw values are taken from the state kept in a register, so the
// 1,500 and more draws of a candidate neither look at the script nor go through memory.
#include <array>
#include <cstdint>

#include "model/random.h"

namespace kw {

constexpr int DrawNine(int raw) {  // RandomDraw(rs, 9.0)
  return raw * 9 / 32767;
}
constexpr int DrawShift(int raw) {  // RandomDraw(rs, 8.99)
  return raw * 899 / 3276700;
}
constexpr int DrawThird(int raw) {  // RandomDraw(rs, 2.99); the draw with -2.99 is its negation
  return raw * 299 / 3276700;
}
constexpr int DrawTen(int raw) {  // RandomDraw(rs, 10.0)
  return raw * 10 / 32767;
}

// k steps of the generator at once: the state k steps on is state * mul + add. Draws whose count
// is known ahead are then taken side by side instead of one after another.
struct RandomJump {
  uint32_t mul = 1, add = 0;
};
constexpr std::array<RandomJump, 9> kRandomJumps = [] {
  std::array<RandomJump, 9> jumps{};
  for (size_t k = 1; k < jumps.size(); ++k) {
    jumps[k].mul = jumps[k - 1].mul * kRandomMultiplier;
    jumps[k].add = jumps[k - 1].add * kRandomMultiplier + kRandomIncrement;
  }
  return jumps;
}();
constexpr uint32_t JumpState(uint32_t state, int k) {
  return kRandomJumps[k].mul * state + kRandomJumps[k].add;
}

// Raw values from a state held here, written back by the caller.
struct StateDraws {
  uint32_t state;
  int Next() {
    state = state * kRandomMultiplier + kRandomIncrement;
    return RawOf(state);
  }
};

// Raw values from the source itself, for a source fed by a script.
struct SourceDraws {
  RandomSource& rs;
  int Next() { return NextRandom(rs); }
};

}  // namespace kw
