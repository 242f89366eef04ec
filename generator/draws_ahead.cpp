// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/draws_ahead.h"

#include "generator/draws.h"

namespace kw {
namespace {

static_assert(kRunsAhead < kRandomJumps.size());

// Each step of a run is one jump of kRunsAhead from the last of its run: no step waits for the one
// before, and the compiler takes the runs side by side, eight at once with 256-bit vectors. Two
// such vectors keep the multiplier busy while each waits for its last product.
[[gnu::always_inline]] inline void TakeAhead(uint32_t state, uint32_t* raws, int count) {
  uint32_t runs[kRunsAhead];
  for (int k = 0; k < kRunsAhead; ++k) runs[k] = JumpState(state, k + 1);
  for (int m = 0; m < count; m += kRunsAhead) {
    for (int k = 0; k < kRunsAhead; ++k) {
      raws[m + k] = static_cast<uint32_t>(RawOf(runs[k]));
      runs[k] = kRandomJumps[kRunsAhead].Apply(runs[k]);
    }
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void TakeAheadWide(uint32_t state, uint32_t* raws, int count) {
  TakeAhead(state, raws, count);
}
bool HasWideVectors() {
  return __builtin_cpu_supports("avx2");
}
#else
void TakeAheadWide(uint32_t state, uint32_t* raws, int count) {
  TakeAhead(state, raws, count);
}
bool HasWideVectors() {
  return false;
}
#endif

}  // namespace

void RawValuesAheadPlain(uint32_t state, uint32_t* raws, int count) {
  TakeAhead(state, raws, count);
}

bool RawValuesAheadWide(uint32_t state, uint32_t* raws, int count) {
  if (!HasWideVectors()) return false;
  TakeAheadWide(state, raws, count);
  return true;
}

void RawValuesAhead(uint32_t state, uint32_t* raws, int count) {
  static const bool wide = HasWideVectors();
  if (wide) {
    TakeAheadWide(state, raws, count);
  } else {
    TakeAhead(state, raws, count);
  }
}

}  // namespace kw
