// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A new game: candidate puzzles are built until one has exactly one solution.
#include <cstdint>

namespace kw {

struct GameState;

// When this many candidates in a row are rejected at one clue count, the same NewGame goes on at
// one clue more: at the lowest counts the settings accept, a uniquely solvable candidate can take
// millions of tries. The clue count setting itself stays as it is.
constexpr int64_t kRejectionsBeforeOneMoreClue = 20000;

// What one NewGame call went through, for tools and benchmarks.
struct NewGameStats {
  int64_t candidates = 0;     // built, the accepted one included
  int64_t twoSolutions = 0;   // rejected with two or more solutions
  int64_t tradedDigits = 0;   // of these: shown by two digits trading places, without a search
  int64_t tradedLines = 0;    // of these: shown by two rows or two columns trading Cells, likewise
  int64_t stepCap = 0;        // rejected because the counter gave up at the step cap (only
                              // candidates not already shown to have two solutions are counted)
  int32_t acceptedClues = 0;  // givens of the accepted puzzle: clueCount or, after a run of
                              // rejections, more
};

// Candidates are built (BuildSolutionGrid) and counted (CountSolutions) until one has exactly one
// solution. Before the counter, two proofs on the filled Cells and a short search reject most of
// those that have a second solution; they reject nothing the counter would accept, so the game
// gets the puzzle of the step-by-step forms
// (NewGameTest.EachLevelGivesTheStepByStepPuzzleAndAFreshGame).
void NewGame(GameState& g, NewGameStats* stats = nullptr);

// How NewGame judges one candidate.
enum class Verdict {
  kAccepted,      // exactly one solution
  kTwoSolutions,  // the short search or the counter found a second solution
  kTradedDigits,  // two digits can trade places on empty Cells: a second solution, no search
  kTradedLines,   // two rows or two columns can trade empty Cells: likewise
  kStepCap,       // the search gave up
};

// Builds one candidate with target givens and judges it as NewGame does. The Board holds the
// candidate only if it came as far as a search; an accepted one leaves its one solution in
// g.solution.
Verdict TryCandidate(GameState& g, int32_t target);

}  // namespace kw
