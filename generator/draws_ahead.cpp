// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/draws_ahead.h"

namespace kw {
namespace {

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void TakeAheadWide(uint32_t state, uint32_t* raws, int count) {
  TakeRawValuesAhead(state, raws, count);
}
bool HasWideVectors() {
  return __builtin_cpu_supports("avx2");
}
#else
void TakeAheadWide(uint32_t state, uint32_t* raws, int count) {
  TakeRawValuesAhead(state, raws, count);
}
bool HasWideVectors() {
  return false;
}
#endif

}  // namespace

void RawValuesAhead(uint32_t state, uint32_t* raws, int count) {
  static const bool wide = HasWideVectors();
  if (wide) {
    TakeAheadWide(state, raws, count);
  } else {
    TakeRawValuesAhead(state, raws, count);
  }
}

}  // namespace kw
