// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The solution counter step by step: a fresh copy of the grid for every step and candidate digits
// found by looking along the Cell's units. Slow, but the oracle the game's counter is checked
// against; only tests and benchmarks link it.
#include <array>
#include <cstdint>

#include "generator/count_solutions.h"

namespace kw {

using SearchGrid = std::array<uint8_t, 81>;   // Board order, 0 empty or a digit 1..9
using CandidateFlags = std::array<bool, 10>;  // flag d set: digit d may go there; flag 0 unused

CandidateFlags CandidateDigits(const SearchGrid& grid, int col, int row);
// One step: fills the first empty Cell from (startCol, startRow) on with each candidate in turn.
void SearchStep(Search& search, Solution& firstSolution, const SearchGrid& grid, uint8_t remaining,
                int startCol, int startRow);
Search CountSolutionsPlain(const Board& board, Solution& firstSolution);

}  // namespace kw
