// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// rate: the techniques a person needs for each puzzle, its hardest and its class; --steps lists
// the solving path first.
#include <string>

#include "puzzles/rating.h"
#include "tools/output.h"
#include "tools/puzzle_input.h"

namespace kw::tool {

namespace {

// Prints a summary line for each puzzle of the input, or its refusal line when it cannot be
// played. Rate takes off a leading option and leaves reading, splitting and the final exit code to
// ForEachPuzzle. Its callback has RatePuzzle fill a path only on request, and prints that path
// before the summary.
std::string SquareName(int square) {
  // Squares count from 0 along the rows: 12 gives 12 / 9 + 1 = 2 and 12 % 9 + 1 = 4, so "r2c4".
  return "r" + std::to_string(square / 9 + 1) + "c" + std::to_string(square % 9 + 1);
}

void PrintStep(const RatingStep& step) {
  // Digit 0 marks a step that places nothing and only removes candidates.
  if (step.digit != 0) {
    PrintF("%s = %d  %s\n", SquareName(step.square).c_str(), step.digit, NameOf(step.technique));
    return;
  }
  std::string line = NameOf(step.technique);
  line += ':';
  for (const uint16_t r : step.removed) {
    // An entry packs square * 16 + digit: 197 is 12 * 16 + 5, printed as "r2c4 not 5".
    line += ' ' + SquareName(r / 16) + " not " + std::to_string(r % 16);
  }
  Print(line + '\n');
}

std::string RatingLine(const Rating& rating) {
  std::string line = NameOf(rating.puzzleClass);
  line += ' ';
  line += NameOf(rating.hardest);
  for (int t = 0; t < kTechniqueCount; ++t) {
    const int32_t n = rating.counts[t];
    if (n != 0)
      line += ' ' + std::string(NameOf(static_cast<Technique>(t))) + '=' + std::to_string(n);
  }
  return line;
}

}  // namespace

int Rate(const Args& args) {
  Args rest = args;
  bool steps = false;
  // The option counts only in first place; after a file name it makes two arguments, which
  // ForEachPuzzle answers with kUsageError.
  if (!rest.empty() && rest[0] == "--steps") {
    steps = true;
    rest.erase(rest.begin());
  }
  return ForEachPuzzle(rest, [steps](const PuzzleRead& read) {
    if (read.problem != PuzzleProblem::kNone) {
      Print(RefusalLine(read) + '\n');
      return ExitCodeOf(read);
    }
    std::vector<RatingStep> path;
    const Rating rating = RatePuzzle(read.givens, read.solution, steps ? &path : nullptr);
    for (const RatingStep& step : path) PrintStep(step);
    Print(RatingLine(rating) + '\n');
    return 0;
  });
}

}  // namespace kw::tool
