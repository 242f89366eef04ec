// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/new_game.h"

#include "generator/count_solutions.h"
#include "generator/quick_search.h"
#include "generator/solution_grid.h"
#include "generator/swaps.h"
#include "model/game_state.h"

namespace kw {

Verdict TryCandidate(GameState& g, int32_t target) {
  const Candidate candidate = BuildSolutionGrid(g.random, target);
  // Two solutions for sure, so the counter could not accept it: spare the search, and the Board.
  if (HasDigitSwapOnGaps(candidate.filled)) return Verdict::kTradedDigits;
  if (HasLineSwapOnGaps(candidate.filled)) return Verdict::kTradedLines;
  LayCandidate(g, candidate);
  if (FindsTwoSolutions(g.board)) return Verdict::kTwoSolutions;
  const Search search = CountSolutions(g.board, g.solution);
  if (search.solutionCount == 1) return Verdict::kAccepted;
  // A candidate laid from a full grid always has that grid as a solution, so a count other than
  // 2 means the search gave up.
  return search.solutionCount == 2 ? Verdict::kTwoSolutions : Verdict::kStepCap;
}

void NewGame(GameState& g, NewGameStats* stats) {
  ShowWaitCursor(g.screen, true);
  ResetHistory(g);
  g.solvedFlag = 0;

  NewGameStats local;
  NewGameStats& s = stats ? *stats : local;
  s = NewGameStats{};
  int32_t target = g.settings.clueCount;
  int64_t rejectedInARow = 0;
  for (;;) {
    const Verdict verdict = TryCandidate(g, target);
    ++s.candidates;
    if (verdict == Verdict::kAccepted) break;
    s.twoSolutions += verdict == Verdict::kTwoSolutions || verdict == Verdict::kTradedDigits ||
                      verdict == Verdict::kTradedLines;
    s.tradedDigits += verdict == Verdict::kTradedDigits;
    s.tradedLines += verdict == Verdict::kTradedLines;
    s.stepCap += verdict == Verdict::kStepCap;
    // At 80 givens the one gap has one candidate, so this ends there at the latest.
    if (++rejectedInARow == kRejectionsBeforeOneMoreClue) {
      ++target;
      rejectedInARow = 0;
    }
  }
  s.acceptedClues = target;

  g.selection.col = 4;
  g.selection.row = 4;
  RecordMove(g, 4, 4);
  g.clock = GameClock{};
  ShowWaitCursor(g.screen, false);
}

}  // namespace kw
