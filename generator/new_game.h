#pragma once
// A new game: candidate puzzles are built until one has exactly one solution.
#include <cstdint>

namespace kw {

struct GameState;

// What one NewGame call went through, for tools and benchmarks.
struct NewGameStats {
  int64_t candidates = 0;     // built, the accepted one included
  int64_t twoSolutions = 0;   // rejected with two or more solutions
  int64_t stepCap = 0;        // rejected because the search gave up at the step cap
  int32_t acceptedClues = 0;  // givens of the accepted puzzle
};

void NewGame(GameState& g, NewGameStats* stats = nullptr);

}  // namespace kw
