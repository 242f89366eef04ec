// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "puzzles/puzzle_solver.h"

#include <gtest/gtest.h>

#include <string>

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

// Reads 81 characters, '.' for an empty square.
Digits Read(const char* text) {
  Digits d{};
  for (int s = 0; s < 81; ++s) d[s] = text[s] == '.' ? 0 : static_cast<uint8_t>(text[s] - '0');
  return d;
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

// Grids with no solution, each for another reason.
TEST(PuzzleSolver, FindsNoneWhereNoneIs) {
  const struct {
    const char* why;
    const char* grid;
  } kCases[] = {
      {"a 5 at r1c1 and r1c9, and one at r9c9",
       "5.......5.......................................................................5"},
      {"no two givens clash, yet r1c9 needs the 9 its column has",
       "12345678.........9..............................................................."},
      {"found only as the last given goes in: the 9 at r2c7 leaves r1c8 and r1c9 only an 8",
       "1234567........9................................................................."},
      {"r1c1 is left no digit (its row holds 1 to 4, its column 5 to 8, its box the 9), while "
       "every digit still has a place in each of its units",
       "....1234..9................5........6........7........8.........................."},
      {"the same with the first and last bands traded: r7c1 is left no digit",
       "8..........................5........6........7............1234..9................"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    Digits solution{};
    EXPECT_EQ(SolvePuzzle(Read(c.grid), solution), 0);
  }
}

// Hard puzzles from the public collections, each with the one solution qqwing also finds: the
// search must guess deep and come back. However short its first round, so that later rounds
// meet the solution an earlier one found, there is still one solution.
TEST(PuzzleSolver, SolvesHardPuzzlesToTheirOneSolution) {
  const struct {
    const char *puzzle, *solution;
  } kCases[] = {
      {"........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
       "621943758783615492594728361142879635357461289869532174238197546916354827475286913"},
      {"........2..8.1.9..5....3.4....1.93...6..3..8...37......4......53.1.7.8..2........",
       "639847512478512963512693748724189356965234187183765294847921635351476829296358471"},
      {"..34...8.......1.37........2...9.......5..8...6...7.4...51....8.7...5...9...62.5.",
       "123456789456789123789231564214698375397524816568317942645173298872945631931862457"},
      {"4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........",
       "468931527751624839392578461134756298289413675675289314846192753513867942927345186"},
      {"7.....4...2..7..8...3..8..9...5..3...6..2..9...1..7..6...3..9...3..4..6...9..1..5",
       "798635421126974583453218679972586314564123897381497256617352948835749162249861735"},
      {".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
       "953168742862734951417952836746893125281645397395271468138529674574386219629417583"},
      {"98.7..6..7......8...6.5....4.83...7...95...6......2..4.3....1....76...5.....3....",
       "985724631742163985316958742458316279129547368673892514834275196297681453561439827"},
      {"...4.67....7.....6....7..512..........4.1.5...9.2....8.3.......8....3.9...6.4.1..",
       "123456789457189236689372451218537964364918572795264318532691847841723695976845123"},
      // Seventeen givens: the probe after the first round tries both choices of a digit's
      // triplets in a band, finds one fails and must keep the other.
      {"..............1..2.34....5........3......2...24...6.7.....5.....7.3...8.1.......6",
       "921583467568471392734269851816795234397842615245136978489657123672314589153928746"},
      // Seventeen givens: a digit narrowed down the columns of a stack and then along a band
      // must go round until neither moves, or it keeps two places in one column and a second,
      // false solution is reported.
      {"........1.......23..4..5........6.......7.4..23.....8....38......7...9..5...2....",
       "893762541715498623624135879479816235158273496236549187962381754387654912541927368"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.puzzle);
    Digits solution{};
    EXPECT_EQ(SolvePuzzle(Read(c.puzzle), solution), 1);
    EXPECT_EQ(solution, Read(c.solution));
    for (const long firstRound : {1, 5, 40}) {
      Digits again{};
      EXPECT_EQ(SolvePuzzleInRounds(Read(c.puzzle), again, firstRound), 1);
      EXPECT_EQ(again, Read(c.solution));
    }
  }
}

// Grids found by bench/hard_inputs, hill-climbed on solve time against this solver or its
// predecessor: sparse, with many solutions or none at all.
TEST(PuzzleSolver, DecidesTheHuntedGrids) {
  const struct {
    const char* grid;
    int solutions;
  } kCases[] = {
      // No solution. Singles alone see it only deep in the search: a search on singles took
      // 7.7 s over the first and 1.7 s over the second.
      {"....5.....1...............88...4.........7.......9..7.4.....95..........9.57..4..", 0},
      {"....7........1.......65.7...8..62......7..5..57.1........................9....3..", 0},
      {"..............6.......1..7.......48.67.9......8......2..4.......325.....8.7...2..", 0},
      {".3.2........7.........1...5...1.....9...6........5....3...84...6.......7......2.1", 0},
      {"..769...1..47....5.5...............28.5.4.6....................4..5.6........7..3", 0},
      {".9.74......6......5...8........3..9.........8......4...48....3....5........1.....", 0},
      // Many solutions, where a wrong early guess leads into a long dead end.
      {".......2...31..56............2........................2...53......7..............", 2},
      // The probe after the first round finds that one choice of a digit's triplets in a band
      // fails: only that digit is held to the other choice, or a solution is lost and this grid
      // passes for a puzzle with one.
      {".....1.......4.8.9.....3...4...5.......8...2.......31.......5.......7........24.3", 2},
      {"..1.........9..1..........2......31.3...............5..9........8........2.56....", 2},
      {"...1.2............57................3.........................1.1..............9.", 2},
      // Where a fixed order of guesses goes astray round after round (7 ms and 1.5 ms), and
      // where leaving out the triplet counts deep in the search does (39 ms).
      {".1....9.........28..6.32...362.....................23...7.......4.8........1..5.4", 2},
      {"....7............6....4...84..2..9.....8...57.......1........8..........7.236....", 2},
      {"1..........8........5..2.......2....634......5.7.......4.......9......5....27.91.", 2},
      // Where drawn orders of triplet choices went astray round after round (5 ms and 2 ms).
      {".8....456.............3....8.......9.....5...............12..9...8374............", 2},
      {".95.34..........9.......8............4...6....6...278....6.......6.....33....7..5", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.grid);
    const Digits givens = Read(c.grid);
    Digits solution{};
    ASSERT_EQ(SolvePuzzle(givens, solution), c.solutions);
    if (c.solutions > 0) ExpectSolves(givens, solution);
    // Short rounds: many restarts in drawn orders, and still the whole answer.
    for (const long firstRound : {1, 5}) {
      Digits again{};
      EXPECT_EQ(SolvePuzzleInRounds(givens, again, firstRound), c.solutions);
      if (c.solutions > 0) ExpectSolves(givens, again);
    }
  }
}

// Contradictions that singles alone do not show: rows 1 and 2 have their 1 only in box 1 (the
// rest of both rows is full), and the box holds one 1. Locked candidates see it at once; the
// same down columns 1 and 2.
TEST(PuzzleSolver, FindsContradictionsOnlyLockedCandidatesShow) {
  const Digits rows = Read(("...234567...567234" + std::string(63, '.')).c_str());
  Digits columns{};
  for (int s = 0; s < 81; ++s) columns[s] = rows[9 * (s % 9) + s / 9];
  for (const Digits& grid : {rows, columns}) {
    Digits solution{};
    EXPECT_EQ(SolvePuzzle(grid, solution), 0);
  }
}

// Two equal givens in a row, a column or a box.
TEST(PuzzleSolver, RefusesClashingGivens) {
  const int kPairs[][2] = {{0, 8}, {0, 72}, {0, 20}, {40, 30}};
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(pair[1]);
    Digits grid{};
    grid[pair[0]] = grid[pair[1]] = 7;
    Digits solution{};
    EXPECT_EQ(SolvePuzzle(grid, solution), 0);
  }
}

}  // namespace
}  // namespace kw
