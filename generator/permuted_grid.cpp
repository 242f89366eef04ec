// The shuffle kept as bookkeeping instead of moving 81 codes 200 times: the grid is the base grid
// read through a column map and a row map (each possibly read backwards), possibly with the base
// grid's axes swapped, and with its digits relabelled by d -> sign * d + offset (mod 9, 0 read as
// 9). Every transformation is a few flag flips, every line swap one exchange in a map, and the
// grid is laid once at the end.
#include "generator/shuffle.h"
#include "model/game_state.h"

namespace kw {
namespace {

struct PermutedGrid {
  uint8_t maps[2][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
  int colMap = 0;  // maps[colMap] serves the columns, the other one the rows
  int colsBackwards = 0, rowsBackwards = 0;
  int transposed = 0;
  int sign = 1, offset = 0;
};

// What a geometric transformation does to the bookkeeping: swap the axes (the column map becomes
// the row map and the other way round), then read the column and the row map backwards or not.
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

// 8 - line when read backwards (~line + 9), line itself otherwise; in arithmetic, as the compiler
// would make a branch of the plain choice.
int Index(int line, int backwards) {
  return (line ^ -backwards) + (9 & -backwards);
}

void SwapEntries(uint8_t* map, int a, int b) {
  const uint8_t t = map[a];
  map[a] = map[b];
  map[b] = t;
}

// Written without branches on the drawn values: those are random, and mispredicted branches
// would cost more than the few operations here.
void Apply(PermutedGrid& p, const ShuffleRound& round) {
  const Geometry geo = kGeometry[round.transformation];
  p.colMap ^= geo.swapAxes;
  p.transposed ^= geo.swapAxes;
  const int exchange = (p.colsBackwards ^ p.rowsBackwards) & -geo.swapAxes;
  p.colsBackwards ^= exchange ^ geo.flipCols;
  p.rowsBackwards ^= exchange ^ geo.flipRows;
  // 10 - d is 1 - d mod 9; the shift is 0 unless drawn.
  const int mirror = round.transformation == kMirrorValues;
  p.sign *= 1 - 2 * mirror;
  p.offset = (p.offset + mirror * (1 - 2 * p.offset) + round.shift + 9) % 9;

  SwapEntries(p.maps[p.colMap ^ 1], Index(round.rowA, p.rowsBackwards),
              Index(round.rowB, p.rowsBackwards));
  SwapEntries(p.maps[p.colMap], Index(round.colA, p.colsBackwards),
              Index(round.colB, p.colsBackwards));
}

}  // namespace

void LayShuffledGrid(GameState& g, GridOrigin& origin) {
  PermutedGrid p;
  for (int i = 0; i < kShuffleRounds; ++i) Apply(p, DrawShuffleRound(g.random));

  uint8_t digit[10];
  for (int d = 1; d <= 9; ++d) {
    const int v = ((p.sign * d + p.offset) % 9 + 9) % 9;
    digit[d] = static_cast<uint8_t>(v == 0 ? 9 : v);
  }
  ClearBoard(g);
  for (int c = 0; c < 9; ++c) {
    const int x = p.maps[p.colMap][Index(c, p.colsBackwards)];
    for (int r = 0; r < 9; ++r) {
      const int y = p.maps[p.colMap ^ 1][Index(r, p.rowsBackwards)];
      // The base grid's column and row of this Cell.
      const int baseCol = p.transposed ? y : x, baseRow = p.transposed ? x : y;
      origin[CellIndex(c, r)] = static_cast<uint8_t>(CellIndex(baseCol, baseRow));
      g.board[CellIndex(c, r)].code = digit[kBaseGrid[baseRow][baseCol]];
    }
  }
}

void LayShuffledGrid(GameState& g) {
  GridOrigin unused;
  LayShuffledGrid(g, unused);
}

}  // namespace kw
