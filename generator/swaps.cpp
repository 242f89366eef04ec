// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/swaps.h"

namespace kw {
namespace {

bool AnyOnGaps(std::span<const CellSet> sets, const CellSet& filled) {
  bool found = false;
  // Not stopping at the first: the whole table is tested in one branch-free sweep.
  for (const CellSet& set : sets) found |= ((set.low & filled.low) | (set.high & filled.high)) == 0;
  return found;
}

}  // namespace

bool HasDigitSwapOnGaps(const CellSet& filled) {
  return AnyOnGaps(kDigitSwapSets.All(), filled);
}
bool HasLineSwapOnGaps(const CellSet& filled) {
  return AnyOnGaps(kLineSwapSets.All(), filled);
}

}  // namespace kw
