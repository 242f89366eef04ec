// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "puzzles/puzzle_solver.h"

#include <gtest/gtest.h>

#include "generator/count_solutions.h"
#include "generator/new_game.h"
#include "model/game_state.h"
#include "model/random.h"

namespace kw {
namespace {

// Every solution is complete, keeps the givens and breaks no rule.
void ExpectSolves(const Digits& givens, const Digits& solution) {
  for (int s = 0; s < 81; ++s) {
    ASSERT_GE(solution[s], 1);
    if (givens[s] != 0) {
      ASSERT_EQ(solution[s], givens[s]);
    }
  }
  for (const auto& unit : kUnits.squares) {
    unsigned seen = 0;
    for (const uint8_t s : unit) seen |= 1u << solution[s];
    ASSERT_EQ(seen, 0x3FEu);
  }
}

// Agrees with the game's own counter on its puzzles, and on the same puzzles one given short,
// wherever the counter comes to a decision.
TEST(PuzzleSolver, AgreesWithTheGamesCounter) {
  GameState g;
  SeedRandom(g.random, 7);
  int decided = 0;
  for (int n = 0; n < 300; ++n) {
    g.settings.clueCount = n % 2 == 0 ? 30 : 36;
    NewGame(g);
    Digits givens{};
    for (int s = 0; s < 81; ++s) givens[s] = CellAt(g, s % 9, s / 9).code;
    for (int drop = -1; drop < 81; drop += 20) {
      Digits puzzle = givens;
      if (drop >= 0) puzzle[drop] = 0;
      Board board{};
      for (int s = 0; s < 81; ++s) board[CellIndex(s % 9, s / 9)].code = puzzle[s];
      Solution first{};
      const Search search = CountSolutions(board, first);
      Digits solution{};
      const int count = SolvePuzzle(puzzle, solution);
      ExpectSolves(puzzle, solution);
      if (search.capHit) continue;
      ++decided;
      ASSERT_EQ(count, search.solutionCount);
      if (count == 1) {
        for (int s = 0; s < 81; ++s) ASSERT_EQ(solution[s], first[CellIndex(s % 9, s / 9)]);
      }
    }
  }
  EXPECT_GT(decided, 1000);
}

// An empty grid has many solutions: two are reported, and the first found is a whole one.
TEST(PuzzleSolver, FindsTwoInTheEmptyGridAndGivesTheFirst) {
  Digits empty{};
  Digits solution{};
  EXPECT_EQ(SolvePuzzle(empty, solution), 2);
  ExpectSolves(empty, solution);
}

TEST(PuzzleSolver, FindsNoneWhereNoneIs) {
  Digits solution{};
  Digits clash{};
  clash[0] = clash[80] = 5;
  clash[8] = 5;  // r1c1 and r1c9
  EXPECT_EQ(SolvePuzzle(clash, solution), 0);
  // No two givens clash, yet r1c9 needs the 9 its column has.
  Digits blocked{1, 2, 3, 4, 5, 6, 7, 8, 0};
  blocked[17] = 9;
  EXPECT_EQ(SolvePuzzle(blocked, solution), 0);
  // Found only as the last given goes in: the 9 at r2c7 leaves r1c8 and r1c9 both only an 8.
  Digits forcedTwice{1, 2, 3, 4, 5, 6, 7, 0, 0};
  forcedTwice[15] = 9;
  EXPECT_EQ(SolvePuzzle(forcedTwice, solution), 0);
}

}  // namespace
}  // namespace kw
