// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The full grid behind every new puzzle: one fixed grid scrambled by steps that keep a valid grid
// valid, each picked by a random draw, then thinned out to a candidate puzzle.
#include <array>
#include <cstdint>

#include "generator/cell_set.h"
#include "generator/draws.h"

namespace kw {

struct GameState;
struct RandomSource;

constexpr int kShuffleRounds = 200;

// The fixed full grid, [row][col] as it reads on the screen.
inline constexpr uint8_t kBaseGrid[9][9] = {
    {9, 8, 4, 6, 1, 7, 5, 2, 3}, {3, 5, 1, 2, 4, 9, 8, 6, 7}, {2, 7, 6, 5, 8, 3, 4, 9, 1},
    {6, 3, 8, 9, 2, 4, 1, 7, 5}, {1, 9, 5, 7, 6, 8, 3, 4, 2}, {4, 2, 7, 3, 5, 1, 9, 8, 6},
    {5, 1, 9, 4, 7, 6, 2, 3, 8}, {7, 4, 2, 8, 3, 5, 6, 1, 9}, {8, 6, 3, 1, 9, 2, 7, 5, 4},
};

// The transformations number 0..8 in the order the draw picks them; 9 leaves the grid alone.
enum Transformation : int {
  kMirrorValues = 0,
  kShiftValues = 1,
  kMirrorLeftRight = 2,
  kMirrorTopBottom = 3,
  kRotateHalfTurn = 4,
  kReflectAntiDiagonal = 5,
  kRotateClockwise = 6,
  kRotateCounterClockwise = 7,
  kTranspose = 8,
  kNoTransformation = 9,
};

// The draws of one shuffling round, taken in the order the fields are listed.
struct ShuffleRound {
  int transformation = 0;  // 0..9
  int shift = 0;           // amount for kShiftValues, drawn only for it
  int rowA = 0, rowB = 0;  // two rows of one band
  int colA = 0, colB = 0;  // two columns of one stack
};
// The most raw values the shuffle takes: seven a round, eight with a shift.
constexpr int kMostShuffleDraws = 8 * kShuffleRounds;

// The raw values whose transformation draw is the shift: kShiftRaws of them from kFirstShiftRaw.
constexpr int FirstRawDrawing(int nine) {
  int raw = 0;
  while (DrawNine(raw) < nine) ++raw;
  return raw;
}
constexpr uint32_t kFirstShiftRaw = FirstRawDrawing(kShiftValues);
constexpr uint32_t kShiftRaws = FirstRawDrawing(kShiftValues + 1) - kFirstShiftRaw;

// 1 when a round starting at this raw value draws a shift. One comparison instead of the draw,
// so that finding where the next round starts waits for little.
constexpr int ShiftsAt(uint32_t raw) {
  return raw - kFirstShiftRaw < kShiftRaws;
}

// The draws of the round whose raw values start at raws, in integers: 7 + shifts of them, where
// shifts is ShiftsAt(raws[0]). The shift is computed always and dropped when not drawn: a branch
// would be random.
constexpr ShuffleRound RoundAt(const uint32_t* raws, int shifts) {
  const auto draw = [raws](int k) { return static_cast<int>(raws[k]); };
  ShuffleRound round;
  round.transformation = DrawNine(draw(0));
  round.shift = DrawShift(draw(1)) & -shifts;
  // A band (or stack) 0..2, then two offsets 0, 1 or 2 within it (drawn as 0, -1 or -2 and
  // subtracted): both lines share the band.
  const int lines = 1 + shifts;
  const int rowBand = 3 * DrawThird(draw(lines)), colBand = 3 * DrawThird(draw(lines + 3));
  round.rowA = rowBand + DrawThird(draw(lines + 1));
  round.rowB = rowBand + DrawThird(draw(lines + 2));
  round.colA = colBand + DrawThird(draw(lines + 4));
  round.colB = colBand + DrawThird(draw(lines + 5));
  return round;
}

// The shuffled grid as one mapping from the base grid, which is all a candidate needs until it
// has to be searched: its Cell (col, row) is the base grid's Cell BaseCell(col, row), whose digit
// d it shows as digit[d]. The shuffle only relabels digits and moves Cells in ways that keep rows,
// columns and boxes together, so a base Cell is a part from the column plus one from the row.
struct ShuffledGrid {
  std::array<uint8_t, 10> digit{};
  std::array<uint8_t, 9> fromCol{}, fromRow{};
  constexpr int BaseCell(int col, int row) const { return fromCol[col] + fromRow[row]; }
};
// The base grid and its kShuffleRounds rounds of transformations and line swaps, all their draws
// taken. Held to the step-by-step LayShuffledGridPlain, one whole-grid transformation at a time,
// by FastFormsTest.LaidGridAndCandidateMatchTheStepByStepFormForManySeeds.
ShuffledGrid ShuffleGrid(RandomSource& rs);
// The same from raw values given in order, of which the rounds take what they draw; taken is set
// to that number. ShuffleGrid(rs) gives it the source's next raw values.
using ShuffleRaws = std::array<uint32_t, kMostShuffleDraws>;
ShuffledGrid ShuffleGrid(const ShuffleRaws& raws, int& taken);

// A candidate puzzle before it is laid on the Board: the shuffled full grid and the Cells that
// clue removal left filled, as base-grid Cells.
struct Candidate {
  ShuffledGrid grid;
  CellSet filled;
};

// The shuffled full grid with clues removed down to target givens (RemoveClues). The Board is
// laid with LayCandidate only for a candidate that has to be searched: most are rejected on their
// filled Cells alone. The same draws and the same puzzle as BuildSolutionGridPlain, which lays
// the Board at once (FastFormsTest.LaidGridAndCandidateMatchTheStepByStepFormForManySeeds).
Candidate BuildSolutionGrid(RandomSource& rs, int target);
// Clears the Board and lays the candidate's filled Cells, each a given digit.
void LayCandidate(GameState& g, const Candidate& candidate);

}  // namespace kw
