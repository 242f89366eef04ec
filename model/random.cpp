// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/random.h"

namespace kw {

void SeedRandom(RandomSource& rs, uint32_t seed) {
  rs.state = seed;
}

}  // namespace kw
