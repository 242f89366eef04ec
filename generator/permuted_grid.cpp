// The shuffle kept as one mapping instead of moving 81 codes 200 times: the grid is the base grid
// read through a column map and a row map (each possibly read backwards), possibly with the base
// grid's axes swapped, and with its digits relabelled by d -> sign * d + offset (mod 9, 0 read as
// 9). Every transformation is a few flag flips, every line swap one exchange in a map, and the
// grid is laid once at the end. The maps are nine 4-bit entries packed into one integer each, so
// the 200 rounds run in registers.
#include "generator/draws.h"
#include "generator/shuffle.h"
#include "model/game_state.h"

namespace kw {
namespace {

constexpr uint64_t kIdentityMap = 0x876543210;

struct PermutedGrid {
  uint64_t cols = kIdentityMap, rows = kIdentityMap;  // entry i: the base line read at line i
  int colsBackwards = 0, rowsBackwards = 0;
  int transposed = 0;
  int sign = 1, offset = 0;  // offset kept unreduced until the grid is laid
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

int Entry(uint64_t map, int i) {
  return static_cast<int>((map >> (4 * i)) & 0xF);
}

uint64_t SwapEntries(uint64_t map, int a, int b) {
  const uint64_t differ = ((map >> (4 * a)) ^ (map >> (4 * b))) & 0xF;
  return map ^ (differ << (4 * a)) ^ (differ << (4 * b));
}

// Written without branches on the drawn values: those are random, and mispredicted branches
// would cost more than the few operations here.
[[gnu::always_inline]] inline void Apply(PermutedGrid& p, const ShuffleRound& round) {
  const Geometry geo = kGeometry[round.transformation];
  const uint64_t exchangeMaps = (p.cols ^ p.rows) & (0 - static_cast<uint64_t>(geo.swapAxes));
  p.cols ^= exchangeMaps;
  p.rows ^= exchangeMaps;
  p.transposed ^= geo.swapAxes;
  const int exchange = (p.colsBackwards ^ p.rowsBackwards) & -geo.swapAxes;
  p.colsBackwards ^= exchange ^ geo.flipCols;
  p.rowsBackwards ^= exchange ^ geo.flipRows;
  // 10 - d is 1 - d mod 9; the shift is 0 unless drawn.
  const int mirror = round.transformation == kMirrorValues;
  p.sign *= 1 - 2 * mirror;
  p.offset += mirror * (1 - 2 * p.offset) + round.shift;

  p.rows =
      SwapEntries(p.rows, Index(round.rowA, p.rowsBackwards), Index(round.rowB, p.rowsBackwards));
  p.cols =
      SwapEntries(p.cols, Index(round.colA, p.colsBackwards), Index(round.colB, p.colsBackwards));
}

// Raw values read from a run computed ahead.
struct RunDraws {
  const uint32_t* next;
  int Next() { return static_cast<int>(*next++); }
};

// The most draws the shuffle can take: seven a round, eight with a shift.
constexpr int kMostShuffleDraws = 8 * kShuffleRounds;

// The raw values whose transformation draw is the shift: from kFirstShiftRaw, below kAfterShiftRaw.
constexpr int FirstRawDrawing(int nine) {
  int raw = 0;
  while (DrawNine(raw) < nine) ++raw;
  return raw;
}
constexpr uint32_t kFirstShiftRaw = FirstRawDrawing(kShiftValues);
constexpr uint32_t kShiftRaws = FirstRawDrawing(kShiftValues + 1) - kFirstShiftRaw;

// The raw values of the next kMostShuffleDraws steps of the generator, taken in eight interleaved
// runs, each step one jump of eight from the last of its run: no step waits for the one before,
// and the compiler takes the runs side by side. With each raw value goes how far on the next
// round starts if a round starts there (seven draws, eight with a shift), so that finding the
// rounds is one load and one addition each and does not wait for a draw to be computed.
void RawValuesAhead(uint32_t state, uint32_t* raws, uint8_t* advance) {
  uint32_t runs[8];
  for (int k = 0; k < 8; ++k) runs[k] = JumpState(state, k + 1);
  for (int m = 0; m < kMostShuffleDraws; m += 8) {
    for (int k = 0; k < 8; ++k) {
      raws[m + k] = (runs[k] >> 16) & 0x7FFF;
      runs[k] = runs[k] * kRandomJumps[8].mul + kRandomJumps[8].add;
    }
  }
  // A loop of its own, so that both loops stay simple enough to run on vector registers.
  for (int m = 0; m < kMostShuffleDraws; ++m) {
    advance[m] = static_cast<uint8_t>(7 + (raws[m] - kFirstShiftRaw < kShiftRaws));
  }
}

}  // namespace

void LayShuffledGrid(GameState& g, GridOrigin& origin) {
  PermutedGrid p;
  if (g.random.script) {
    SourceDraws draws{g.random};
    for (int i = 0; i < kShuffleRounds; ++i) Apply(p, DrawRound(draws));
  } else {
    uint32_t raws[kMostShuffleDraws];
    uint8_t advance[kMostShuffleDraws];
    RawValuesAhead(g.random.state, raws, advance);
    int at = 0;
    for (int i = 0; i < kShuffleRounds; ++i) {
      RunDraws draws{raws + at};
      Apply(p, DrawRound(draws));
      at += advance[at];
    }
    g.random.state = JumpOf(static_cast<uint32_t>(at)).Apply(g.random.state);
  }

  uint8_t digit[10];
  for (int d = 1; d <= 9; ++d) {
    const int v = ((p.sign * d + p.offset) % 9 + 9) % 9;
    digit[d] = static_cast<uint8_t>(v == 0 ? 9 : v);
  }
  ClearBoard(g);
  for (int c = 0; c < 9; ++c) {
    const int x = Entry(p.cols, Index(c, p.colsBackwards));
    for (int r = 0; r < 9; ++r) {
      const int y = Entry(p.rows, Index(r, p.rowsBackwards));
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
