// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The shuffle kept as one mapping instead of moving 81 codes 200 times: the grid is the base grid
// read through a map of the base rows and a map of the base columns, each possibly read backwards,
// the base grid's axes possibly swapped on the screen, and its digits relabelled by
// d -> sign * d + offset (mod 9, 0 read as 9). Every transformation is one step of a table over
// the eight ways of placing the two maps, every line swap one exchange of two entries in a map,
// and the grid is laid once at the end.
#include "generator/solution_grid.h"

#include "generator/clues.h"
#include "generator/draws.h"
#include "generator/draws_ahead.h"
#include "model/game_state.h"

namespace kw {
namespace {

// The base rows' map from entry 0, the base columns' map from entry 9, a base line an entry.
constexpr int kColumnMap = 9;

// How the maps lie: bit 0, the base rows run across the screen (the axes are swapped); bit 1,
// the row map is read backwards; bit 2, the column map is.
enum : int { kSwapped = 1, kRowMapBackwards = 2, kColumnMapBackwards = 4 };

// What a geometric transformation does to the screen: swap the axes, then mirror the columns and
// the rows of the screen or not.
struct Geometry {
  int swapAxes, flipCols, flipRows;
};
constexpr Geometry kGeometry[10] = {
    {0, 0, 0},  // MirrorValues
    {0, 0, 0},  // ShiftValues
    {0, 1, 0},  // MirrorLeftRight: new(c, r) = old(8 - c, r)
    {0, 0, 1},  // MirrorTopBottom: new(c, r) = old(c, 8 - r)
    {0, 1, 1},  // RotateHalfTurn: new(c, r) = old(8 - c, 8 - r)
    {1, 1, 1},  // ReflectAntiDiagonal: new(c, r) = old(8 - r, 8 - c)
    {1, 1, 0},  // RotateClockwise: new(c, r) = old(r, 8 - c)
    {1, 0, 1},  // RotateCounterClockwise: new(c, r) = old(8 - r, c)
    {1, 0, 0},  // Transpose: new(c, r) = old(r, c)
    {0, 0, 0},  // none
};

// Which map serves the screen's rows and which its columns, and whether each is read backwards.
constexpr bool RowsReadBaseColumns(int lie) {
  return lie & kSwapped;
}
constexpr int BackwardsBit(bool baseColumns) {
  return baseColumns ? kColumnMapBackwards : kRowMapBackwards;
}

// [lie][transformation] -> the lie after it.
constexpr auto kNextLie = [] {
  std::array<std::array<uint8_t, 10>, 8> next{};
  for (int lie = 0; lie < 8; ++lie) {
    for (int t = 0; t < 10; ++t) {
      int after = lie ^ kGeometry[t].swapAxes;
      const bool rowsColumns = RowsReadBaseColumns(after);
      if (kGeometry[t].flipRows) after ^= BackwardsBit(rowsColumns);
      if (kGeometry[t].flipCols) after ^= BackwardsBit(!rowsColumns);
      next[lie][t] = static_cast<uint8_t>(after);
    }
  }
  return next;
}();

// 8 - line when read backwards, line itself otherwise.
constexpr int Index(int line, bool backwards) {
  return backwards ? 8 - line : line;
}

// [lie][line] -> which entries of the maps serve the screen's row and the screen's column of that
// number.
struct Entries {
  uint8_t row, col;
};
constexpr auto kEntries = [] {
  std::array<std::array<Entries, 9>, 8> at{};
  for (int lie = 0; lie < 8; ++lie) {
    for (int line = 0; line < 9; ++line) {
      const bool rowsColumns = RowsReadBaseColumns(lie);
      const int row = (rowsColumns ? kColumnMap : 0) + Index(line, lie & BackwardsBit(rowsColumns));
      const int col =
          (rowsColumns ? 0 : kColumnMap) + Index(line, lie & BackwardsBit(!rowsColumns));
      at[lie][line] = {static_cast<uint8_t>(row), static_cast<uint8_t>(col)};
    }
  }
  return at;
}();

// As it starts, the base grid itself (WriteBaseGrid).
struct PermutedGrid {
  std::array<uint8_t, 18> maps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  int lie = 0;
  int sign = 1, offset = 0;  // offset kept unreduced until the grid is laid
};

// Written without branches on the drawn values: those are random, and mispredicted branches
// would cost more than the few operations here.
[[gnu::always_inline]] inline void Apply(PermutedGrid& p, const ShuffleRound& round) {
  p.lie = kNextLie[p.lie][round.transformation];
  // MirrorValues takes d to 10 - d, which is 1 - d mod 9; ShiftValues adds a shift, 0 unless drawn.
  const int mirror = -int{round.transformation == kMirrorValues};
  p.sign = (p.sign ^ mirror) - mirror;
  p.offset = (p.offset ^ mirror) - mirror + (mirror & 1) + round.shift;

  // SwapRows and SwapColumns: the row and the column swap touch different maps.
  const auto& at = kEntries[p.lie];
  const int rowA = at[round.rowA].row, rowB = at[round.rowB].row;
  const int colA = at[round.colA].col, colB = at[round.colB].col;
  const uint8_t lineA = p.maps[rowA], lineB = p.maps[rowB];
  p.maps[rowA] = lineB;
  p.maps[rowB] = lineA;
  const uint8_t lineC = p.maps[colA], lineD = p.maps[colB];
  p.maps[colA] = lineD;
  p.maps[colB] = lineC;
}

// The base grid's digits by Cell index, so that laying the grid needs no division.
constexpr auto kBaseByCell = [] {
  std::array<uint8_t, 81> digits{};
  for (int i = 0; i < 81; ++i) digits[i] = kBaseGrid[RowOf(i)][ColOf(i)];
  return digits;
}();

static_assert(kMostShuffleDraws % kRunsAhead == 0);

// The shuffle from raw values, kMostShuffleDraws of them ready; taken is set to the number its
// rounds drew.
[[gnu::always_inline]] inline ShuffledGrid Shuffled(const uint32_t* raws, int& taken) {
  PermutedGrid p;
  int drawn = 0;
  for (int i = 0; i < kShuffleRounds; ++i) {
    const int shifts = ShiftsAt(raws[drawn]);
    Apply(p, RoundAt(raws + drawn, shifts));
    drawn += 7 + shifts;
  }
  taken = drawn;

  ShuffledGrid grid;
  for (int d = 1; d <= 9; ++d) {
    const int v = ((p.sign * d + p.offset) % 9 + 9) % 9;
    grid.digit[d] = static_cast<uint8_t>(v == 0 ? 9 : v);
  }
  // Whichever map serves the screen's rows, the row map gives the base row and the column map
  // the base column.
  const auto& at = kEntries[p.lie];
  const bool swapped = p.lie & kSwapped;
  for (int k = 0; k < 9; ++k) {
    const int atCol = p.maps[at[k].col], atRow = p.maps[at[k].row];
    grid.fromCol[k] = static_cast<uint8_t>(swapped ? atCol : 9 * atCol);
    grid.fromRow[k] = static_cast<uint8_t>(swapped ? 9 * atRow : atRow);
  }
  return grid;
}

}  // namespace

ShuffledGrid ShuffleGrid(RandomSource& rs) {
  uint32_t raws[kMostShuffleDraws];
  RawValuesAhead(rs.state, raws, kMostShuffleDraws);
  int taken = 0;
  const ShuffledGrid grid = Shuffled(raws, taken);
  rs.state = JumpOf(static_cast<uint32_t>(taken)).Apply(rs.state);
  return grid;
}

ShuffledGrid ShuffleGrid(const ShuffleRaws& raws, int& taken) {
  return Shuffled(raws.data(), taken);
}

Candidate BuildSolutionGrid(RandomSource& rs, int target) {
  Candidate candidate;
  candidate.grid = ShuffleGrid(rs);
  candidate.filled = RemoveClues(candidate.grid, target, rs);
  return candidate;
}

void LayCandidate(GameState& g, const Candidate& candidate) {
  ClearBoard(g);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const int from = candidate.grid.BaseCell(c, r);
      if (candidate.filled.Has(from)) {
        g.board[CellIndex(c, r)].code = candidate.grid.digit[kBaseByCell[from]];
      }
    }
  }
}

}  // namespace kw
