/*
 * Answers CountSolutions by passing board and firstSolution straight to CountSolutionsPlain.
 */
#include "generator/solver.h"

#include "generator/solver_plain.h"

namespace kw {

Search CountSolutions(const Board& board, Solution& firstSolution) {
  return CountSolutionsPlain(board, firstSolution);
}

}  // namespace kw
