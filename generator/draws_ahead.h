// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Many raw values of the generator at once, for draws whose number is known ahead.
#include <cstdint>

#include "generator/draws.h"

namespace kw {

// The raw values are taken in this many interleaved runs; a count of values is a multiple of it.
constexpr int kRunsAhead = 16;
static_assert(kRunsAhead < kRandomJumps.size());

// The raw values of the next count steps of the generator from state, into raws. The state itself
// is left to the caller. Built twice, plain and with 256-bit integer vectors, and the form the
// processor can run is picked once.
void RawValuesAhead(uint32_t state, uint32_t* raws, int count);

// The runs themselves: each step of a run is one jump of kRunsAhead from the last of its run, so no
// step waits for the one before and the compiler takes the runs side by side, eight at once with
// 256-bit vectors. Two such vectors keep the multiplier busy while each waits for its last product.
// Inline, so that each build of it is compiled for the processor its caller targets.
[[gnu::always_inline]] inline void TakeRawValuesAhead(uint32_t state, uint32_t* raws, int count) {
  uint32_t runs[kRunsAhead];
  for (int k = 0; k < kRunsAhead; ++k) runs[k] = JumpState(state, k + 1);
  for (int m = 0; m < count; m += kRunsAhead) {
    for (int k = 0; k < kRunsAhead; ++k) {
      raws[m + k] = static_cast<uint32_t>(RawOf(runs[k]));
      runs[k] = kRandomJumps[kRunsAhead].Apply(runs[k]);
    }
  }
}

}  // namespace kw
