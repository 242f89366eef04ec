// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Many raw values of the generator at once, for draws whose number is known ahead.
#include <cstdint>

namespace kw {

// The raw values are taken in this many interleaved runs; a count of values is a multiple of it.
constexpr int kRunsAhead = 16;

// The raw values of the next count steps of the generator from state, into raws. The state itself
// is left to the caller.
void RawValuesAhead(uint32_t state, uint32_t* raws, int count);

// The two forms it picks from, so that tests can hold each to the plain steps: the wide form only
// where the processor has 256-bit integer vectors, and false where it has not.
void RawValuesAheadPlain(uint32_t state, uint32_t* raws, int count);
bool RawValuesAheadWide(uint32_t state, uint32_t* raws, int count);

}  // namespace kw
