// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "tests/generator/oracle/count_solutions_plain.h"

namespace kw {

// Counts solutions depth-first, stopping at two. The Board's codes and number of gaps start the
// search; each step fills the first gap in index order, smallest candidate first, and passes its
// own grid copy on. All steps share one Search, so a second solution or the step cap ends them
// all.
CandidateFlags CandidateDigits(const SearchGrid& grid, int col, int row) {
  CandidateFlags flags;
  flags.fill(true);
  // Empty Cells hold 0 and clear only flags[0], which the search never reads.
  for (int r = 0; r < 9; ++r) flags[grid[CellIndex(col, r)]] = false;
  for (int c = 0; c < 9; ++c) flags[grid[CellIndex(c, row)]] = false;
  const int boxCol = 3 * (col / 3), boxRow = 3 * (row / 3);
  for (int c = boxCol; c < boxCol + 3; ++c) {
    for (int r = boxRow; r < boxRow + 3; ++r) flags[grid[CellIndex(c, r)]] = false;
  }
  return flags;
}

void SearchStep(Search& search, Solution& firstSolution, const SearchGrid& grid, uint8_t remaining,
                int startCol, int startRow) {
  if (search.solutionCount > 1) return;
  if (++search.searchSteps > kSearchStepCap) {
    // firstSolution keeps a solution found earlier; calls made while unwinding land here again and
    // still count.
    search.solutionCount = 0;
    search.capHit = true;
    return;
  }
  SearchGrid local = grid;
  int cell = CellIndex(startCol, startRow);
  while (cell < 81 && local[cell] != 0) ++cell;
  // Reached only with no gap at the start: one step, zero solutions.
  if (cell == 81) return;

  const int col = ColOf(cell), row = RowOf(cell);
  const CandidateFlags flags = CandidateDigits(local, col, row);
  for (uint8_t d = 1; d <= 9; ++d) {
    if (!flags[d]) continue;
    local[cell] = d;
    if (remaining == 1) {
      if (++search.solutionCount == 1) firstSolution = local;
      return;
    }
    SearchStep(search, firstSolution, local, remaining - 1, col, row);
  }
}

Search CountSolutionsPlain(const Board& board, Solution& firstSolution) {
  SearchGrid grid;
  uint8_t remaining = 0;
  for (int i = 0; i < 81; ++i) {
    grid[i] = board[i].code;
    remaining += board[i].code == kEmpty;
  }
  Search search;
  SearchStep(search, firstSolution, grid, remaining, 0, 0);
  return search;
}

}  // namespace kw
