// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "puzzles/rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <fstream>
#include <string>
#include <vector>

#include "storage/puzzle_text.h"

namespace kw {
namespace {

std::vector<PuzzleRead> SamplePuzzles() {
  std::ifstream in(KW_TESTS_DIR "/tools/qqwing_puzzles.txt");
  std::vector<PuzzleRead> puzzles;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    puzzles.push_back(ReadPuzzle(line));
  }
  return puzzles;
}

// On puzzles of every class, each step of the path is right: a placement puts the solution's
// digit, an elimination never takes the solution's digit out; and the path fills the board.
// Each rule the sample needs is used, and the hardest rule used decides the class.
TEST(Rating, EveryStepIsSoundAndTheRulesAreUsed) {
  const std::vector<PuzzleRead> puzzles = SamplePuzzles();
  ASSERT_EQ(puzzles.size(), 1000u);
  std::array<int, kTechniqueCount> used{};
  for (const PuzzleRead& read : puzzles) {
    ASSERT_EQ(read.problem, PuzzleProblem::kNone);
    std::vector<RatingStep> steps;
    const Rating rating = RatePuzzle(read.givens, read.solution, &steps);
    Digits board = read.givens;
    std::array<int32_t, kTechniqueCount> counts{};
    Technique hardest = Technique::NakedSingle;
    for (const RatingStep& step : steps) {
      ++counts[static_cast<int>(step.technique)];
      hardest = std::max(hardest, step.technique);
      if (step.digit != 0) {
        ASSERT_EQ(board[step.square], 0);
        ASSERT_EQ(step.digit, read.solution[step.square]) << NameOf(step.technique);
        board[step.square] = step.digit;
        continue;
      }
      ASSERT_FALSE(step.removed.empty());
      for (const uint16_t r : step.removed) {
        ASSERT_NE(r % 16, read.solution[r / 16]) << NameOf(step.technique) << " at " << r / 16;
      }
    }
    ASSERT_EQ(board, read.solution);
    EXPECT_EQ(counts, rating.counts);
    EXPECT_EQ(hardest, rating.hardest);
    EXPECT_EQ(rating.puzzleClass, ClassOf(hardest));
    for (int t = 0; t < kTechniqueCount; ++t) used[t] += counts[t];
  }
  // Hidden quads are too rare to show in a thousand puzzles.
  for (int t = 0; t < kTechniqueCount; ++t) {
    if (static_cast<Technique>(t) != Technique::HiddenQuad) {
      EXPECT_GT(used[t], 0) << NameOf(static_cast<Technique>(t));
    }
  }
}

// With no naked single, a person scans the boxes before the lines. Here row 3 offers its 1 at r3c4
// before any box is looked at, but box 1 offers its 1 at r1c3, and that comes first.
TEST(Rating, HiddenSinglesAreSoughtInTheBoxesFirst) {
  const PuzzleRead read = ReadPuzzle(
      "5..8...7.6.....1..7.3.9......4..6....3....8...1..3..9..8.....6...7..4..3...671.8.");
  ASSERT_EQ(read.problem, PuzzleProblem::kNone);
  std::vector<RatingStep> steps;
  RatePuzzle(read.givens, read.solution, &steps);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps[0].technique, Technique::HiddenSingle);
  EXPECT_EQ(steps[0].square, 2);  // r1c3
  EXPECT_EQ(steps[0].digit, 1);
}

// A rare rule is found as soon as it is there. In the first puzzle exactly two rows qualify once,
// and the X-Wing they make is used. In the second a swordfish on 7 appears only when an XY-Wing
// takes the 7 out of r1c2, after the fishes on 7 were last sought: it is used, and with it the
// puzzle needs no guess. In the third four digits of the middle-right box fit only four of its
// squares while all nine are open, so no naked subset shows the same: that hidden quad is the
// hardest rule the puzzle needs, where without it a guess would be.
TEST(Rating, FindsEachRareRuleAsSoonAsItIsThere) {
  const struct {
    const char* puzzle;
    Technique rule;
    PuzzleClass puzzleClass;
  } kCases[] = {
      {"..3.4...2......31.....62..8...1.......1.8..29....54...12.4.58..8.9.......34.9.6..",
       Technique::XWing, PuzzleClass::Expert},
      {"..............1..2..3....4.......1.5......6...26.4.......3......1...6...5..78..9.",
       Technique::Swordfish, PuzzleClass::Hard},
      {".....17.....6....3.6.4.95.1.2.......3.9.7......456.....1.94.6.........8.7.2.....9",
       Technique::HiddenQuad, PuzzleClass::Hard},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.puzzle);
    const PuzzleRead read = ReadPuzzle(c.puzzle);
    ASSERT_EQ(read.problem, PuzzleProblem::kNone);
    const Rating rating = RatePuzzle(read.givens, read.solution, nullptr);
    EXPECT_EQ(rating.counts[static_cast<int>(c.rule)], 1) << NameOf(c.rule);
    EXPECT_EQ(rating.puzzleClass, c.puzzleClass) << NameOf(rating.puzzleClass);
  }
}

// A second, plain reading of each rule, to check the rater's choice of rule at every step. The
// candidates are nine bits per open square; placed squares have none.
struct Grid {
  std::array<uint16_t, 81> cand{};
  std::array<std::array<int, 9>, 27> units{};  // rows, columns, boxes

  explicit Grid(const Digits& givens) {
    for (int k = 0; k < 9; ++k) {
      for (int i = 0; i < 9; ++i) {
        units[k][i] = k * 9 + i;
        units[9 + k][i] = i * 9 + k;
        units[18 + k][i] = (k / 3 * 3 + i / 3) * 9 + k % 3 * 3 + i % 3;
      }
    }
    cand.fill(0x1FF);
    for (int s = 0; s < 81; ++s) {
      if (givens[s] != 0) Place(s, givens[s]);
    }
  }
  bool Sees(int a, int b) const {
    return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
  }
  void Place(int square, int digit) {
    cand[square] = 0;
    for (int s = 0; s < 81; ++s) {
      if (Sees(s, square)) cand[s] &= static_cast<uint16_t>(~(1u << (digit - 1)));
    }
  }
  // The places of digit bit in a unit, a bit per position in the unit.
  int Places(int u, int bit) const {
    int places = 0;
    for (int i = 0; i < 9; ++i) places |= (cand[units[u][i]] & bit) ? 1 << i : 0;
    return places;
  }
  // Every choice of size positions out of nine, as bit sets.
  static std::vector<int> Choices(int size) {
    std::vector<int> out;
    for (int set = 0; set < 512; ++set) {
      if (std::popcount(static_cast<unsigned>(set)) == size) out.push_back(set);
    }
    return out;
  }

  bool LockedCandidates(bool pointing) const {
    for (int from = 0; from < 27; ++from) {
      if ((from >= 18) != pointing) continue;
      for (int onto = 0; onto < 27; ++onto) {
        if ((onto >= 18) == pointing) continue;
        for (int bit = 1; bit < 512; bit <<= 1) {
          bool inside = false, outside = false, all = true;
          for (int s : units[from]) {
            const bool in = std::count(units[onto].begin(), units[onto].end(), s) > 0;
            if (cand[s] & bit) inside = inside || in, all = all && in;
          }
          for (int s : units[onto]) {
            outside = outside || ((cand[s] & bit) &&
                                  std::count(units[from].begin(), units[from].end(), s) == 0);
          }
          if (inside && all && outside) return true;
        }
      }
    }
    return false;
  }
  bool NakedSubset(int size) const {
    for (const auto& unit : units) {
      for (int set : Choices(size)) {
        int digits = 0, open = 0, others = 0;
        for (int i = 0; i < 9; ++i) {
          if (set >> i & 1) digits |= cand[unit[i]], open += cand[unit[i]] != 0;
        }
        for (int i = 0; i < 9; ++i) {
          if (!(set >> i & 1)) others |= cand[unit[i]];
        }
        if (open == size && std::popcount(static_cast<unsigned>(digits)) <= size &&
            (others & digits)) {
          return true;
        }
      }
    }
    return false;
  }
  bool HiddenSubset(int size) const {
    for (int u = 0; u < 27; ++u) {
      for (int set : Choices(size)) {
        int squares = 0, any = 1;
        for (int d = 0; d < 9; ++d) {
          if (set >> d & 1) squares |= Places(u, 1 << d), any &= Places(u, 1 << d) != 0;
        }
        if (!any || std::popcount(static_cast<unsigned>(squares)) > size) continue;
        for (int i = 0; i < 9; ++i) {
          if ((squares >> i & 1) && (cand[units[u][i]] & ~set & 0x1FF)) return true;
        }
      }
    }
    return false;
  }
  bool Fish(int size) const {
    for (int bit = 1; bit < 512; bit <<= 1) {
      for (int base : {0, 9}) {
        for (int set : Choices(size)) {
          int cross = 0, any = 1;
          for (int l = 0; l < 9; ++l) {
            if (set >> l & 1) cross |= Places(base + l, bit), any &= Places(base + l, bit) != 0;
          }
          if (!any || std::popcount(static_cast<unsigned>(cross)) > size) continue;
          for (int c = 0; c < 9; ++c) {
            if ((cross >> c & 1) && (Places((base == 0 ? 9 : 0) + c, bit) & ~set)) return true;
          }
        }
      }
    }
    return false;
  }
  bool XYWing() const {
    for (int pivot = 0; pivot < 81; ++pivot) {
      if (std::popcount(cand[pivot]) != 2) continue;
      for (int a = 0; a < 81; ++a) {
        for (int b = 0; b < 81; ++b) {
          if (a == pivot || b == pivot || a == b || !Sees(a, pivot) || !Sees(b, pivot)) continue;
          const int x = cand[pivot] & cand[a], y = cand[pivot] & cand[b];
          const int z = cand[a] & ~cand[pivot];
          if (std::popcount(cand[a]) != 2 || std::popcount(static_cast<unsigned>(x)) != 1 ||
              cand[b] != (y | z) || std::popcount(static_cast<unsigned>(y)) != 1 || x == y) {
            continue;
          }
          for (int s = 0; s < 81; ++s) {
            if (s != a && s != b && s != pivot && Sees(s, a) && Sees(s, b) && (cand[s] & z)) {
              return true;
            }
          }
        }
      }
    }
    return false;
  }
  // Whether the rule could make progress on this grid.
  bool Applies(Technique t) const {
    switch (t) {
      case Technique::NakedSingle:
        return std::any_of(cand.begin(), cand.end(),
                           [](uint16_t c) { return std::popcount(c) == 1; });
      case Technique::HiddenSingle:
        for (int u = 0; u < 27; ++u) {
          for (int bit = 1; bit < 512; bit <<= 1) {
            if (std::popcount(static_cast<unsigned>(Places(u, bit))) == 1) return true;
          }
        }
        return false;
      case Technique::Pointing:
        return LockedCandidates(true);
      case Technique::Claiming:
        return LockedCandidates(false);
      case Technique::NakedPair:
        return NakedSubset(2);
      case Technique::HiddenPair:
        return HiddenSubset(2);
      case Technique::NakedTriple:
        return NakedSubset(3);
      case Technique::HiddenTriple:
        return HiddenSubset(3);
      case Technique::NakedQuad:
        return NakedSubset(4);
      case Technique::HiddenQuad:
        return HiddenSubset(4);
      case Technique::XWing:
        return Fish(2);
      case Technique::Swordfish:
        return Fish(3);
      case Technique::XYWing:
        return XYWing();
      case Technique::Guess:
        return true;
    }
    return false;
  }
};

// A person takes the simplest rule that moves: before each step, the step's rule applies and no
// simpler rule does. Read by the plain rules above on every puzzle of the sample.
TEST(Rating, EachStepTakesTheSimplestRuleThatMoves) {
  const std::vector<PuzzleRead> puzzles = SamplePuzzles();
  for (size_t n = 0; n < puzzles.size(); ++n) {
    const PuzzleRead& read = puzzles[n];
    std::vector<RatingStep> steps;
    RatePuzzle(read.givens, read.solution, &steps);
    Grid grid(read.givens);
    for (size_t k = 0; k < steps.size(); ++k) {
      const RatingStep& step = steps[k];
      for (int t = 0; t <= static_cast<int>(step.technique); ++t) {
        const Technique simpler = static_cast<Technique>(t);
        ASSERT_EQ(grid.Applies(simpler), simpler == step.technique)
            << "puzzle " << n << " step " << k << ": " << NameOf(step.technique) << " taken, "
            << NameOf(simpler) << (simpler == step.technique ? " does not apply" : " applies");
      }
      if (step.digit != 0) {
        grid.Place(step.square, step.digit);
      } else {
        for (const uint16_t r : step.removed) {
          grid.cand[r / 16] &= static_cast<uint16_t>(~(1u << (r % 16 - 1)));
        }
      }
    }
  }
}

TEST(Rating, ClassesFollowTheHardestRule) {
  const struct {
    Technique hardest;
    PuzzleClass puzzleClass;
  } cases[] = {
      {Technique::NakedSingle, PuzzleClass::Simple},
      {Technique::HiddenSingle, PuzzleClass::Easy},
      {Technique::Pointing, PuzzleClass::Intermediate},
      {Technique::HiddenPair, PuzzleClass::Intermediate},
      {Technique::NakedTriple, PuzzleClass::Hard},
      {Technique::XYWing, PuzzleClass::Hard},
      {Technique::Guess, PuzzleClass::Expert},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassOf(c.hardest), c.puzzleClass) << NameOf(c.hardest);
}

}  // namespace
}  // namespace kw
