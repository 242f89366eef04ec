// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Counts the solutions of a candidate puzzle, up to two, by a depth-first search that fills the
// empty Cells in Board order with digits in ascending order and gives up after a fixed number of
// steps.
#include <cstdint>

#include "model/cell.h"

namespace kw {

constexpr int32_t kSearchStepCap = 5000;

struct Search {
  // 0: none found, or the search was abandoned at the step cap; 1: exactly one; 2: two or more.
  int32_t solutionCount = 0;
  int32_t searchSteps = 0;
  bool capHit = false;  // searchSteps went past kSearchStepCap
};

// board holds only codes 0 (empty) and 1..9. The first solution found is written to firstSolution
// in Board order; when none is found firstSolution keeps what it held. The search steps
// (SearchStep) run as one loop over a stack rather than as recursive calls on copies of the grid;
// the recursive CountSolutionsPlain is held to it, step count, cap and first solution, by
// FastFormsTest.CountersAgreeOnManyCandidatesAtEveryLevel.
Search CountSolutions(const Board& board, Solution& firstSolution);

}  // namespace kw
