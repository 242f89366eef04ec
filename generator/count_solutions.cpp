// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The same search as the step-by-step counter (SearchStep), step for step: the empty Cells (gaps)
// are filled in Board order with digits in ascending order and the steps are counted the same way,
// so every puzzle gets the same count, the same cap decision and the same first solution. What
// makes it fast: the gaps are listed once; each row keeps a bit mask of its digits; the column and
// the three boxes of the current column's stack are kept as masks in registers, saved per step and
// restored on the way back (this keeps the step-to-step chain out of memory); the recursion is a
// loop over a stack of candidates still to try; no grid is copied.
#include "generator/count_solutions.h"

#include <bit>
#include <cstdint>

namespace kw {
namespace {

constexpr uint32_t kAllDigits = 0x3FE;  // bits 1..9
constexpr int kBoxBits = 10;            // a stack holds its three boxes' masks side by side

struct Gap {
  uint8_t cell, row;
  uint8_t boxShift;       // where its box's mask sits in the stack's masks
  bool newColumn;         // first gap of its column: the column mask starts from the givens
  bool newStack;          // first gap of its stack: so do the box masks
  uint32_t columnGivens;  // the digits given in its column
  uint32_t stackGivens;   // the digits given in its stack's three boxes
};

}  // namespace

Search CountSolutions(const Board& board, Solution& firstSolution) {
  uint32_t rows[9] = {}, columns[9] = {}, stacks[3] = {};
  Gap gaps[81];
  int n = 0;
  for (int i = 0; i < 81; ++i) {
    const int c = ColOf(i), r = RowOf(i);
    const int shift = kBoxBits * (r / 3);
    const uint8_t code = board[i].code;
    if (code == kEmpty) {
      Gap& gap = gaps[n++];
      gap.cell = static_cast<uint8_t>(i);
      gap.row = static_cast<uint8_t>(r);
      gap.boxShift = static_cast<uint8_t>(shift);
      continue;
    }
    const uint32_t bit = 1u << code;
    rows[r] |= bit;
    columns[c] |= bit;
    stacks[c / 3] |= bit << shift;
  }
  for (int k = 0; k < n; ++k) {
    const int c = ColOf(gaps[k].cell);
    const int before = k == 0 ? -1 : ColOf(gaps[k - 1].cell);
    gaps[k].newColumn = before != c;
    gaps[k].newStack = before / 3 != c / 3 || before < 0;
    gaps[k].columnGivens = columns[c];
    gaps[k].stackGivens = stacks[c / 3];
  }

  Search search;
  search.searchSteps = 1;  // the first step, which finds nothing to fill when there is no gap
  if (n == 0) return search;

  // Per open search step: the candidates of its gap not tried yet, the digit it holds now, and
  // the column and stack masks from before that digit.
  uint32_t left[81], placed[81], columnAt[81], stackAt[81];
  auto solved = [&](int depth, uint32_t bit) {
    if (++search.solutionCount > 1) return;
    for (int i = 0; i < 81; ++i) firstSolution[i] = board[i].code;
    for (int k = 0; k < depth; ++k) {
      firstSolution[gaps[k].cell] = static_cast<uint8_t>(std::countr_zero(placed[k]));
    }
    firstSolution[gaps[depth].cell] = static_cast<uint8_t>(std::countr_zero(bit));
  };

  const int last = n - 1;
  int depth = 0;
  uint32_t column = gaps[0].columnGivens, stack = gaps[0].stackGivens;
  uint32_t m = kAllDigits & ~(rows[gaps[0].row] | column | (stack >> gaps[0].boxShift));
  for (;;) {
    if (m == 0) {
      // This step is done: back to its caller, which takes its gap's digit out and goes on with
      // its next candidate.
      do {
        if (depth == 0) return search;
        --depth;
        rows[gaps[depth].row] ^= placed[depth];
        m = left[depth];
      } while (m == 0);
      column = columnAt[depth];
      stack = stackAt[depth];
    }
    const uint32_t bit = m & (0u - m);
    if (depth == last) {
      // The last gap filled: a solution, and this step returns at once. From a second solution
      // on every step returns before counting, so nothing changes any more.
      solved(depth, bit);
      if (search.solutionCount > 1) return search;
      m = 0;
      continue;
    }
    const Gap& gap = gaps[depth];
    left[depth] = m ^ bit;
    placed[depth] = bit;
    columnAt[depth] = column;
    stackAt[depth] = stack;
    rows[gap.row] ^= bit;
    ++depth;
    const Gap& next = gaps[depth];
    column = next.newColumn ? next.columnGivens : column | bit;
    stack = next.newStack ? next.stackGivens : stack | (bit << gap.boxShift);
    if (++search.searchSteps > kSearchStepCap) {
      // Abandoned. The unwinding still counts one step for every candidate each open step has
      // yet to try, each of those steps returning at once.
      search.solutionCount = 0;
      search.capHit = true;
      for (int k = 0; k < depth; ++k) search.searchSteps += std::popcount(left[k]);
      return search;
    }
    m = kAllDigits & ~(rows[next.row] | column | (stack >> next.boxShift));
  }
}

}  // namespace kw
