// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Solves a puzzle from outside the game (pasted, or given to the tool) to the end: its solutions
// counted up to two, with no step cap, by candidate elimination (singles, locked candidates and
// three digits to a row's three squares in a box, worked on each digit's places as bits) and
// guesses when those stall. The generator keeps its own counter, whose decisions this does not
// touch.
#include "puzzles/units.h"

namespace kw {

// 0: no solution; 1: exactly one, written to solution; 2: two or more (solution then holds the
// first found). givens holds 0..9 only.
int SolvePuzzle(const Digits& givens, Digits& solution);

// The same with the first round of the search given up after firstRound guesses (each next
// round twice as long, in another order), for the tests: the answer must not depend on it.
int SolvePuzzleInRounds(const Digits& givens, Digits& solution, long firstRound);

}  // namespace kw
