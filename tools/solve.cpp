// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// solve: the solution of each puzzle, or why it has none to give.
#include "tools/output.h"
#include "tools/puzzle_input.h"

namespace kw::tool {

int Solve(const Args& args) {
  return ForEachPuzzle(args, [](const PuzzleRead& read) {
    Print((read.problem == PuzzleProblem::kNone ? PuzzleLine(read.solution) : RefusalLine(read)) +
          '\n');
    return ExitCodeOf(read);
  });
}

}  // namespace kw::tool
