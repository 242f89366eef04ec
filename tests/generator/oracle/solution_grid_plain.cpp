// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "tests/generator/oracle/solution_grid_plain.h"

#include <algorithm>
#include <utility>

#include "model/game_state.h"
#include "model/random.h"

namespace kw {
namespace {

// new(c, r) := old(from(c, r)), every new code read from the grid as it stood before.
template <typename From>
void Remap(Board& board, From from) {
  // The copy keeps the sources intact while the Board is overwritten. Mirroring left to right
  // without it would write old (8, 0) into (0, 0) and later read that same code back for (8, 0),
  // losing the left half.
  std::array<uint8_t, 81> old;
  for (int i = 0; i < 81; ++i) old[i] = board[i].code;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      // The mapping names the source of each target Cell, so it is the inverse of the movement
      // seen on screen.
      const auto [oc, orow] = from(c, r);
      board[CellIndex(c, r)].code = old[CellIndex(oc, orow)];
    }
  }
}

using Cr = std::pair<int, int>;

// Takes seven raw values, or eight when the values are shifted: transformation, shift if any, row
// band, two rows, column band, two columns. Each draw is its own statement because the order
// decides which raw value goes where.
template <typename Next>
ShuffleRound DrawRoundPlain(const Next& next) {
  ShuffleRound round;
  round.transformation = RandomDrawOf(next(), 9.0);
  // Drawing a shift for any other transformation would move every later draw along by one raw
  // value.
  if (round.transformation == kShiftValues) round.shift = RandomDrawOf(next(), 8.99);
  int band = RandomDrawOf(next(), 2.99);
  // The negative limit yields 0, -1 or -2, and subtracting it steps into the band: band 2 with -2
  // gives 6 + 2 = row 8. Both rows come from one band, which keeps the boxes valid, and they may
  // be the same row.
  round.rowA = 3 * band - RandomDrawOf(next(), -2.99);
  round.rowB = 3 * band - RandomDrawOf(next(), -2.99);
  band = RandomDrawOf(next(), 2.99);
  round.colA = 3 * band - RandomDrawOf(next(), -2.99);
  round.colB = 3 * band - RandomDrawOf(next(), -2.99);
  return round;
}

template <typename Next>
void LayPlain(GameState& g, const Next& next) {
  // Needed before the base grid, which writes codes only and would leave old marks standing.
  ClearBoard(g);
  WriteBaseGrid(g.board);
  for (int i = 0; i < kShuffleRounds; ++i) {
    const ShuffleRound round = DrawRoundPlain(next);
    switch (round.transformation) {
      case kMirrorValues:
        MirrorValues(g.board);
        break;
      case kShiftValues:
        ShiftValues(g.board, round.shift);
        break;
      case kMirrorLeftRight:
        MirrorLeftRight(g.board);
        break;
      case kMirrorTopBottom:
        MirrorTopBottom(g.board);
        break;
      case kRotateHalfTurn:
        RotateHalfTurn(g.board);
        break;
      case kReflectAntiDiagonal:
        ReflectAntiDiagonal(g.board);
        break;
      case kRotateClockwise:
        RotateClockwise(g.board);
        break;
      case kRotateCounterClockwise:
        RotateCounterClockwise(g.board);
        break;
      case kTranspose:
        Transpose(g.board);
        break;
      // A transformation draw of 9 lands here; the line swaps below still take place.
      default:
        break;
    }
    // The swaps act on the already transformed grid. Done before a quarter turn, a row swap would
    // end up as a column swap.
    SwapRows(g.board, round.rowA, round.rowB);
    SwapColumns(g.board, round.colA, round.colB);
  }
}

}  // namespace

void WriteBaseGrid(Board& board) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) board[CellIndex(c, r)].code = kBaseGrid[r][c];
  }
}

// Exchanges 1 with 9 and 2 with 8 while 5 stays, so a valid grid stays valid. Expects codes 0 to
// 9; an empty Cell is skipped because 10 - 0 is no digit.
void MirrorValues(Board& board) {
  for (Cell& cell : board) {
    if (cell.code != 0) cell.code = static_cast<uint8_t>(10 - cell.code);
  }
}

// Expects k from 0 to 8, so one subtraction is enough to wrap: 9 + 8 = 17 becomes 8, and 2 + 8 =
// 10 becomes 1.
void ShiftValues(Board& board, int k) {
  for (Cell& cell : board) {
    if (cell.code == 0) continue;
    int d = cell.code + k;
    if (d > 9) d -= 9;
    cell.code = static_cast<uint8_t>(d);
  }
}

void MirrorLeftRight(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - c, r}; });
}
void MirrorTopBottom(Board& board) {
  Remap(board, [](int c, int r) { return Cr{c, 8 - r}; });
}
void RotateHalfTurn(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - c, 8 - r}; });
}
// The corners (8, 0) and (0, 8) stay in place, while (0, 0) and (8, 8) change places.
void ReflectAntiDiagonal(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - r, 8 - c}; });
}
// The top row becomes the right column: (8, 0) reads (0, 0) and (8, 1) reads (1, 0).
void RotateClockwise(Board& board) {
  Remap(board, [](int c, int r) { return Cr{r, 8 - c}; });
}
void RotateCounterClockwise(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - r, c}; });
}
void Transpose(Board& board) {
  Remap(board, [](int c, int r) { return Cr{r, c}; });
}

// Keeps a full grid valid only when both rows lie in one band; rows of different bands would break
// the boxes.
void SwapRows(Board& board, int a, int b) {
  for (int c = 0; c < 9; ++c) std::swap(board[CellIndex(c, a)].code, board[CellIndex(c, b)].code);
}
void SwapColumns(Board& board, int a, int b) {
  for (int r = 0; r < 9; ++r) std::swap(board[CellIndex(a, r)].code, board[CellIndex(b, r)].code);
}

ShuffleRound DrawShuffleRound(RandomSource& rs) {
  return DrawRoundPlain([&rs] { return NextRandom(rs); });
}
ShuffleRound DrawShuffleRound(const NextRaw& next) {
  return DrawRoundPlain(next);
}

void LayShuffledGridPlain(GameState& g) {
  LayPlain(g, [&g] { return NextRandom(g.random); });
}
void LayShuffledGridPlain(GameState& g, const NextRaw& next) {
  LayPlain(g, next);
}

// Empties Cells until exactly target are filled. The centre goes first, being its own image under
// every symmetry, so a full grid enters the loop with 80; a target of 80 or more removes nothing
// further. The target must not be negative, since the loop ends by count alone.
void RemoveCluesPlain(GameState& g, int target) {
  CellAt(g, 4, 4).code = kEmpty;
  int filled = 0;
  for (const Cell& cell : g.board) filled += cell.code != kEmpty;

  while (filled > target) {
    // First draw the row, then the column; the draw of 9 (raw value 32767 only) counts as 8.
    const int r = std::min(RandomDraw(g.random, 9.0), 8);
    const int c = std::min(RandomDraw(g.random, 9.0), 8);
    Cell& picked = CellAt(g, c, r);
    // A pick that is already empty costs its two draws and nothing else.
    if (picked.code == kEmpty) continue;
    picked.code = kEmpty;
    if (--filled == target) return;

    NextRandom(g.random);  // taken and not used
    // The images under the symmetries of the square, the half turn left out.
    const int partners[6][2] = {{8 - c, r}, {c, 8 - r}, {8 - r, 8 - c},
                                {8 - r, c}, {r, 8 - c}, {r, c}};
    // Images can coincide. A pick at (2, 2) lists (6, 2) and (2, 6) twice and itself once, and
    // each entry still takes its draw, so a partner spared the first time can be emptied the
    // second.
    for (const auto& p : partners) {
      // Drawn whether or not the partner is still filled.
      const int d = RandomDraw(g.random, 10.0);
      Cell& partner = CellAt(g, p[0], p[1]);
      if (partner.code == kEmpty || d == 0) continue;
      partner.code = kEmpty;
      // Stops in the middle of the partners, leaving the rest undrawn, so the count is exact and
      // the random source stands right after the last draw used.
      if (--filled == target) return;
    }
  }
}

// Removal goes on with g.random where the shuffle left it, so the two steps form one sequence of
// draws.
void BuildSolutionGridPlain(GameState& g, int target) {
  LayShuffledGridPlain(g);
  RemoveCluesPlain(g, target);
}

}  // namespace kw
