// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A short search for two solutions of a candidate puzzle that fills the gap with the fewest
// candidates first. Where a puzzle has two solutions this finds them in far fewer steps than the
// counter, whose fixed order can wander for thousands of steps (or give up at its cap) first. Both
// outcomes reject the candidate, so finding two here decides it without the counter.
#include "model/cell.h"

namespace kw {

// How many steps the short search takes before it leaves the candidate to the counter.
constexpr int kQuickSearchSteps = 200;

// True when two different solutions were found within kQuickSearchSteps steps; false says nothing.
// board holds only codes 0 (empty) and 1..9.
bool FindsTwoSolutions(const Board& board);

}  // namespace kw
