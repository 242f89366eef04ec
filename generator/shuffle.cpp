#include "generator/shuffle.h"

#include <utility>

#include "generator/clues.h"
#include "generator/random.h"
#include "model/game_state.h"

namespace kw {
namespace {

// new(c, r) := old(from(c, r)), every new code read from the grid as it stood before.
template <typename From>
void Remap(Board& board, From from) {
  std::array<uint8_t, 81> old;
  for (int i = 0; i < 81; ++i) old[i] = board[i].code;
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      const auto [oc, orow] = from(c, r);
      board[CellIndex(c, r)].code = old[CellIndex(oc, orow)];
    }
  }
}

using Cr = std::pair<int, int>;

}  // namespace

void WriteBaseGrid(Board& board) {
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) board[CellIndex(c, r)].code = kBaseGrid[r][c];
  }
}

void MirrorValues(Board& board) {
  for (Cell& cell : board) {
    if (cell.code != 0) cell.code = static_cast<uint8_t>(10 - cell.code);
  }
}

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
void ReflectAntiDiagonal(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - r, 8 - c}; });
}
void RotateClockwise(Board& board) {
  Remap(board, [](int c, int r) { return Cr{r, 8 - c}; });
}
void RotateCounterClockwise(Board& board) {
  Remap(board, [](int c, int r) { return Cr{8 - r, c}; });
}
void Transpose(Board& board) {
  Remap(board, [](int c, int r) { return Cr{r, c}; });
}

void SwapRows(Board& board, int a, int b) {
  for (int c = 0; c < 9; ++c) std::swap(board[CellIndex(c, a)].code, board[CellIndex(c, b)].code);
}
void SwapColumns(Board& board, int a, int b) {
  for (int r = 0; r < 9; ++r) std::swap(board[CellIndex(a, r)].code, board[CellIndex(b, r)].code);
}

ShuffleRound DrawShuffleRound(RandomSource& rs) {
  ShuffleRound round;
  round.transformation = RandomDraw(rs, 9.0);
  if (round.transformation == kShiftValues) round.shift = RandomDraw(rs, 8.99);
  // A band (or stack) 0..2, then two offsets 0, -1 or -2 within it: both lines share the band.
  int band = RandomDraw(rs, 2.99);
  round.rowA = 3 * band - RandomDraw(rs, -2.99);
  round.rowB = 3 * band - RandomDraw(rs, -2.99);
  band = RandomDraw(rs, 2.99);
  round.colA = 3 * band - RandomDraw(rs, -2.99);
  round.colB = 3 * band - RandomDraw(rs, -2.99);
  return round;
}

void BuildSolutionGrid(GameState& g, int target) {
  LayShuffledGrid(g);
  RemoveClues(g, target);
}

void BuildSolutionGrid(GameState& g, int target, GridOrigin& origin) {
  LayShuffledGrid(g, origin);
  RemoveClues(g, target);
}

}  // namespace kw
