#include "generator/rating.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "storage/puzzle_text.h"

namespace kw {
namespace {

std::vector<PuzzleRead> SamplePuzzles() {
  std::ifstream in(KW_TESTS_DIR "/tool/qqwing_puzzles.txt");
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

// A fish is there as soon as the digit's places lie in as many lines as the fish has rows: on the
// way through this puzzle exactly two rows qualify once, and the X-Wing they make is used.
TEST(Rating, AFishOfExactlyItsSizeInLinesIsFound) {
  const PuzzleRead read = ReadPuzzle(
      "..3.4...2......31.....62..8...1.......1.8..29....54...12.4.58..8.9.......34.9.6..");
  ASSERT_EQ(read.problem, PuzzleProblem::kNone);
  const Rating rating = RatePuzzle(read.givens, read.solution, nullptr);
  EXPECT_EQ(rating.counts[static_cast<int>(Technique::XWing)], 1);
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
