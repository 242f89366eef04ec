// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/draws_ahead.h"

namespace kw {
namespace {

using TakeAhead = void (*)(uint32_t state, uint32_t* raws, int count);

void TakeAheadPlain(uint32_t state, uint32_t* raws, int count) {
  TakeRawValuesAhead(state, raws, count);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void TakeAheadWide(uint32_t state, uint32_t* raws, int count) {
  TakeRawValuesAhead(state, raws, count);
}
TakeAhead Pick() {
  return __builtin_cpu_supports("avx2") ? &TakeAheadWide : &TakeAheadPlain;
}
#else
TakeAhead Pick() {
  return &TakeAheadPlain;
}
#endif

}  // namespace

void RawValuesAhead(uint32_t state, uint32_t* raws, int count) {
  // One call for either form, so each is given the same arguments.
  static const TakeAhead take = Pick();
  take(state, raws, count);
}

}  // namespace kw
