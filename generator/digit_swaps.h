#pragma once
// A quick proof that a candidate puzzle has a second solution, without searching: the candidate
// was cut from a full grid, which solves it. If two digits of that grid can trade places on a set
// of Cells that are all empty in the candidate, with every row, column and box that holds one of
// the two digits on the set holding the other there too, the traded grid solves it as well.
#include "generator/shuffle.h"
#include "model/cell.h"

namespace kw {

// puzzle: a candidate cut from the grid laid with this origin.
bool HasDigitSwapOnGaps(const Board& puzzle, const GridOrigin& origin);

}  // namespace kw
