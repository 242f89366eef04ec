// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/new_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/quick_search.h"
#include "generator/solution_grid.h"
#include "generator/swaps.h"
#include "generator_test_util.h"
#include "model/game_state.h"
#include "model/stylus.h"
#include "tests/generator/oracle/count_solutions_plain.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

using testing::CodesOf;
using testing::FilledCount;

// What NewGame asked of the screen, in order.
struct Recorder {
  std::vector<std::string> calls;
  void Attach(GameState& g) {
    g.screen.repaint = [this](int mode) { calls.push_back("repaint " + std::to_string(mode)); };
    g.screen.enableUndo = [this](bool on) { calls.push_back(on ? "undo on" : "undo off"); };
    g.screen.enableRedo = [this](bool on) { calls.push_back(on ? "redo on" : "redo off"); };
    g.screen.waitCursor = [this](bool wait) { calls.push_back(wait ? "wait" : "arrow"); };
  }
};

// Candidates by how they are judged: two digits trading places on empty Cells is looked for
// first, then two lines; the rest are searched, and a search that gives up is told apart from one
// that finds a second solution.
struct VerdictCount {
  int64_t digits = 0, lines = 0, searchedTwo = 0, stepCap = 0;
  void Add(const Board& candidate, const CellSet& filledBaseCells) {
    if (HasDigitSwapOnGaps(filledBaseCells)) {
      ++digits;
    } else if (HasLineSwapOnGaps(filledBaseCells)) {
      ++lines;
    } else if (FindsTwoSolutions(candidate)) {
      ++searchedTwo;
    } else {
      Solution first{};
      const Search search = CountSolutionsPlain(candidate, first);
      searchedTwo += search.solutionCount == 2;
      stepCap += search.capHit;
    }
  }
  void ExpectSame(const NewGameStats& stats) const {
    EXPECT_EQ(stats.tradedDigits, digits);
    EXPECT_EQ(stats.tradedLines, lines);
    EXPECT_EQ(stats.twoSolutions, digits + lines + searchedTwo);
    EXPECT_EQ(stats.stepCap, stepCap);
  }
};

// A game in progress: history with several nodes, a solved flag, a running clock, a moved
// selection and a pencil cell.
void PlaySomething(GameState& g) {
  g.board[3].code = 15;
  RecordMove(g, 0, 3);
  g.board[3] = Cell{kPencil, {1, 0, 1}};
  RecordMove(g, 0, 3);
  g.selection = Selection{2, 7, 1, 6};
  g.solvedFlag = 1;
  g.clock = GameClock{1, 2, 3};
}

TEST(NewGameTest, EachLevelGivesTheStepByStepPuzzleAndAFreshGame) {
  for (int clues : {48, 42, 36, 30}) {
    for (uint32_t seed : {2024u, 7u, 4711u}) {
      SCOPED_TRACE(std::to_string(clues) + " clues, seed " + std::to_string(seed));
      GameState g;
      SeedRandom(g.random, seed);
      g.settings.clueCount = clues;
      ResetHistory(g);
      RecordMove(g, 4, 4);
      PlaySomething(g);
      Recorder rec;
      rec.Attach(g);

      NewGameStats stats;
      NewGame(g, &stats);

      EXPECT_EQ(rec.calls,
                (std::vector<std::string>{"wait", "redo off", "undo off", "redo off", "arrow"}));
      EXPECT_EQ(g.history.nodes.size(), 1u);
      EXPECT_EQ(g.history.current, 0);
      EXPECT_EQ(g.selection.col, 4);
      EXPECT_EQ(g.selection.row, 4);
      EXPECT_EQ(g.selection.prevCol, 1);
      EXPECT_EQ(g.selection.prevRow, 6);
      EXPECT_EQ(g.solvedFlag, 0);
      EXPECT_EQ(g.clock.hours + g.clock.minutes + g.clock.seconds, 0);
      EXPECT_EQ(g.settings.clueCount, clues);
      EXPECT_EQ(stats.acceptedClues, clues);
      EXPECT_EQ(stats.candidates, 1 + stats.twoSolutions + stats.stepCap);

      EXPECT_EQ(FilledCount(g.board), clues);
      EXPECT_EQ(CellAt(g, 4, 4).code, 0);
      for (const Cell& cell : g.board) {
        EXPECT_LE(cell.code, 9);
        EXPECT_EQ(cell.marks, (std::array<uint8_t, 9>{}));
      }
      // The player's first move, undone, brings the selection back to the centre it began on.
      GameState played = g;
      int gap = 0;
      while (played.board[gap].code != 0 || gap == CellIndex(4, 4)) ++gap;
      HandleBoardTap(played, gap % 9, gap / 9);
      HandlePadTap(played, played.solution[gap] - 1);
      UndoCommand(played);
      EXPECT_EQ(played.board[gap].code, 0);
      EXPECT_EQ(played.selection.col, 4);
      EXPECT_EQ(played.selection.row, 4);

      // The step-by-step forms from the same seed, every candidate counted: the same candidate is
      // the first accepted, and its laid grid is the reference solution.
      GameState replay;
      SeedRandom(replay.random, seed);
      Solution laid{}, first{};
      int64_t built = 0;
      do {
        LayShuffledGridPlain(replay);
        laid = CodesOf(replay.board);
        RemoveCluesPlain(replay, clues);
        ++built;
      } while (CountSolutionsPlain(replay.board, first).solutionCount != 1);
      EXPECT_EQ(built, stats.candidates);
      EXPECT_EQ(CodesOf(replay.board), CodesOf(g.board));
      EXPECT_EQ(g.solution, laid);
      EXPECT_EQ(g.solution, first);

      // The same candidates once more, each rejection counted by its reason.
      GameState again;
      SeedRandom(again.random, seed);
      VerdictCount verdicts;
      for (int64_t i = 0; i < stats.candidates; ++i) {
        const CellSet filled = testing::LayBuiltCandidate(again, clues).filled;
        verdicts.Add(again.board, filled);
      }
      verdicts.ExpectSame(stats);
    }
  }
}

TEST(NewGameTest, LowestClueCountGoesOnWithOneClueMoreAfterEachRunOfRejections) {
  constexpr int kLowest = 24;
  constexpr uint32_t kSeed = 31337;
  GameState g;
  SeedRandom(g.random, kSeed);
  g.settings.clueCount = kLowest;
  NewGameStats stats;
  NewGame(g, &stats);

  EXPECT_EQ(g.settings.clueCount, kLowest);
  ASSERT_GE(stats.acceptedClues, kLowest);
  const int64_t raises = stats.acceptedClues - kLowest;
  EXPECT_GT(stats.candidates, raises * kRejectionsBeforeOneMoreClue);
  EXPECT_LE(stats.candidates, (raises + 1) * kRejectionsBeforeOneMoreClue);
  EXPECT_EQ(FilledCount(g.board), stats.acceptedClues);
  Solution found{};
  EXPECT_EQ(CountSolutionsPlain(g.board, found).solutionCount, 1);
  EXPECT_EQ(found, g.solution);

  // The same draws, one clue more after every full run of rejections, end in the same puzzle,
  // and the rejections are the same, reason by reason.
  GameState replay;
  SeedRandom(replay.random, kSeed);
  VerdictCount verdicts;
  for (int64_t i = 0; i < stats.candidates; ++i) {
    const int target = kLowest + static_cast<int>(i / kRejectionsBeforeOneMoreClue);
    const CellSet filled = testing::LayBuiltCandidate(replay, target).filled;
    verdicts.Add(replay.board, filled);
  }
  EXPECT_EQ(CodesOf(replay.board), CodesOf(g.board));
  verdicts.ExpectSame(stats);
}

TEST(NewGameTest, GamesOfOneSeedFollowEachOtherInOneSequence) {
  GameState a, b;
  SeedRandom(a.random, 5);
  SeedRandom(b.random, 5);
  a.settings.clueCount = b.settings.clueCount = 36;
  NewGame(a);
  const Solution first = a.solution;
  NewGame(a);
  EXPECT_NE(a.solution, first);
  NewGame(b);
  EXPECT_EQ(b.solution, first);
}

}  // namespace
}  // namespace kw
