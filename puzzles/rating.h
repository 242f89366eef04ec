// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// How hard a puzzle is for a person: it is solved as a person would, always by the simplest rule
// that makes progress, and rated by the hardest rule it needed. Works on puzzles from outside the
// game; the generator does not use it.
#include <array>
#include <cstdint>
#include <vector>

#include "puzzles/units.h"

namespace kw {

// From the simplest to the hardest, in the order they are tried.
enum class Technique : uint8_t {
  NakedSingle,
  HiddenSingle,
  Pointing,  // a digit's places in a box lie on one line: not elsewhere on that line
  Claiming,  // a digit's places on a line lie in one box: not elsewhere in that box
  NakedPair,
  HiddenPair,
  NakedTriple,
  HiddenTriple,
  NakedQuad,
  HiddenQuad,
  XWing,
  Swordfish,
  XYWing,
  Guess,  // nothing else moves: one square gets its digit by trial
};
constexpr int kTechniqueCount = static_cast<int>(Technique::Guess) + 1;

enum class PuzzleClass : uint8_t { Simple, Easy, Intermediate, Hard, Expert };

// One step of the solving path: a placement (digit > 0) or candidates taken out.
struct RatingStep {
  Technique technique;
  uint8_t square;                 // of a placement
  uint8_t digit;                  // 0 for an elimination
  std::vector<uint16_t> removed;  // square * 16 + digit, of an elimination
};

struct Rating {
  std::array<int32_t, kTechniqueCount> counts{};  // steps that made progress, per technique
  Technique hardest = Technique::NakedSingle;
  PuzzleClass puzzleClass = PuzzleClass::Simple;
};

// givens must have exactly one solution, which solution holds (a guess takes its digit from it).
// steps, when given, receives every step in order.
Rating RatePuzzle(const Digits& givens, const Digits& solution,
                  std::vector<RatingStep>* steps = nullptr);
PuzzleClass ClassOf(Technique hardest);
const char* NameOf(Technique technique);
const char* NameOf(PuzzleClass puzzleClass);

}  // namespace kw
