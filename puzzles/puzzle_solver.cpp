// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Each digit keeps where it may still go as three bands of 27 bits (bit 9 * row + column of the
// band). In one band each of its three rows takes the digit in a different box, so the nine
// row-box triplets that still hold a place must contain a choice of one triplet per row and per
// box; a table of the 512 patterns keeps only the triplets some such choice uses. The same table,
// turned on its side, does the three columns of a box stack against its three bands. Together
// these give singles and locked candidates (pointing and claiming, both ways) in a few lookups
// per band, with no neighbour lists. A cell left with one digit fixes that digit in its row.
// Before a guess the triplets are also counted across digits (three cells hold three digits).
// A guess settles one digit's choice of triplets in the band with the fewest choices left, and
// only when all are settled a cell's digit.
#include "puzzles/puzzle_solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace kw {
namespace {

constexpr uint32_t kBand = 0x7FFFFFF;   // 27 bits
constexpr uint32_t kColumns = 0x40201;  // bit 0 of each row: times a column set, the set in all

struct Tables {
  uint8_t triplets[512];  // of one row's nine bits: which of its three triplets are non-empty
  uint16_t choices[512];  // of a 3 x 3 triplet pattern: the triplets some one-per-row-and-box uses
  uint32_t expand[512];   // of a triplet pattern: the 27 band bits it covers
  uint16_t alone[512];    // of a triplet pattern: the triplets alone in their row
  uint16_t ways[512][6];  // of a triplet pattern: the one-per-row-and-box choices it holds
  uint8_t wayCount[512];
};

constexpr Tables MakeTables() {
  Tables t{};
  for (int m = 0; m < 512; ++m) {
    t.triplets[m] =
        static_cast<uint8_t>(((m & 7) != 0) | ((m & 070) != 0) << 1 | ((m & 0700) != 0) << 2);
    uint32_t e = 0;
    for (int k = 0; k < 9; ++k) {
      if (m >> k & 1) e |= 7u << (9 * (k / 3) + 3 * (k % 3));
    }
    t.expand[m] = e;
    // The six ways to give each row its own box: row r takes box p[r].
    constexpr int kWays[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    uint16_t keep = 0;
    for (const auto& p : kWays) {
      const int way = 1 << p[0] | 1 << (3 + p[1]) | 1 << (6 + p[2]);
      if ((m & way) == way) {
        keep = static_cast<uint16_t>(keep | way);
        t.ways[m][t.wayCount[m]++] = static_cast<uint16_t>(way);
      }
    }
    t.choices[m] = keep;
    uint16_t alone = 0;
    for (int r = 0; r < 9; r += 3) {
      const int row = m >> r & 7;
      if (row != 0 && (row & (row - 1)) == 0) alone = static_cast<uint16_t>(alone | row << r);
    }
    t.alone[m] = alone;
  }
  return t;
}

constexpr Tables kT = MakeTables();

struct Grid {
  uint32_t where[9][3];  // digit, band: the places still open to it
  uint32_t seen[9][3];   // the same when the digit was last worked through
  uint32_t open[3];      // per band: the cells no digit has fixed yet
};

// Row-box triplets of a band as 9 bits (3 * row + box).
inline unsigned TripletsOf(uint32_t a) {
  return kT.triplets[a & 511] | kT.triplets[a >> 9 & 511] << 3 | kT.triplets[a >> 18] << 6;
}

// Columns of a band holding a place, 9 bits.
inline unsigned ColumnsOf(uint32_t a) {
  return (a | a >> 9 | a >> 18) & 511;
}

// The cells of a band whose row has one place left: where the digit now stands.
inline uint32_t FixedIn(uint32_t a) {
  uint32_t fixed = 0;
  for (int r = 0; r < 27; r += 9) {
    const uint32_t row = a >> r & 511;
    if ((row & (row - 1)) == 0) fixed |= row << r;
  }
  return fixed;
}

// One band through the table: false on a contradiction.
inline bool Across(uint32_t& band) {
  const unsigned keep = kT.choices[TripletsOf(band)];
  band &= kT.expand[keep];
  return keep != 0;
}

// Works one digit through both table passes until it stands still. False on a contradiction.
// Each pass gives what it gives at once (a second run of it changes nothing), so the two take
// turns only while the other one changed something.
inline bool Narrow(uint32_t (&a)[3]) {
  if (!Across(a[0]) || !Across(a[1]) || !Across(a[2])) return false;
  for (;;) {
    // A stack's three columns against the three bands: the same choice, on its side.
    const unsigned c0 = ColumnsOf(a[0]), c1 = ColumnsOf(a[1]), c2 = ColumnsOf(a[2]);
    unsigned k0 = 0, k1 = 0, k2 = 0;
    for (int s = 0; s < 9; s += 3) {
      const unsigned p = (c0 >> s & 7) | (c1 >> s & 7) << 3 | (c2 >> s & 7) << 6;
      const unsigned keep = kT.choices[p];
      if (keep == 0) return false;
      k0 |= (keep & 7) << s;
      k1 |= (keep >> 3 & 7) << s;
      k2 |= (keep >> 6 & 7) << s;
    }
    if ((c0 & ~k0) == 0 && (c1 & ~k1) == 0 && (c2 & ~k2) == 0) return true;
    bool moved = false;
    const uint32_t keep[3] = {k0 * kColumns, k1 * kColumns, k2 * kColumns};
    for (int b = 0; b < 3; ++b) {
      if ((a[b] & keep[b]) == a[b]) continue;
      a[b] &= keep[b];
      const uint32_t before = a[b];
      if (!Across(a[b])) return false;
      moved |= a[b] != before;
    }
    if (!moved) return true;
  }
}

// Cells with no digit left fail; a cell with one left gives that digit its row of the band.
inline bool Cells(Grid& g, int b) {
  uint32_t one = 0, two = 0;
  for (int d = 0; d < 9; ++d) {
    two |= one & g.where[d][b];
    one |= g.where[d][b];
  }
  if ((g.open[b] & ~one) != 0) return false;
  for (uint32_t single = g.open[b] & ~two; single != 0; single &= single - 1) {
    const uint32_t cell = single & -single;
    const uint32_t row = 511u << (std::countr_zero(cell) / 9 * 9);
    for (int d = 0; d < 9; ++d) {
      if (g.where[d][b] & cell) {
        g.where[d][b] &= ~row | cell;
        break;
      }
    }
  }
  return true;
}

// A triplet's three cells hold three different digits. Fewer than three digits left for it
// fail; exactly three must all go there, so they leave the rest of its row and box; three digits
// that can go nowhere else in their row take the triplet, so the others leave it. Of the nine
// digits' triplet patterns (may, 3 * line + box): false on a contradiction, else the triplets
// each digit must take and must leave.
inline bool CountTriplets(const unsigned (&may)[9], unsigned (&take)[9], unsigned (&leave)[9]) {
  unsigned must[9];
  unsigned one = 0, two = 0, three = 0, four = 0, mustOne = 0, mustTwo = 0, mustThree = 0,
           mustFour = 0;
  for (int d = 0; d < 9; ++d) {
    const unsigned m = may[d];
    four |= three & m, three |= two & m, two |= one & m, one |= m;
    const unsigned a = must[d] = kT.alone[m];
    mustFour |= mustThree & a, mustThree |= mustTwo & a, mustTwo |= mustOne & a, mustOne |= a;
  }
  if ((three & 511) != 511 || mustFour != 0) return false;
  const unsigned exactly = three & ~four, full = mustThree;
  for (int d = 0; d < 9; ++d) {
    take[d] = may[d] & exactly;
    leave[d] = full & may[d] & ~must[d];
  }
  return true;
}

// The triplets counted along the rows of each band and down the columns of each box stack, the
// columns first, from the places as they stand before either. Too dear to run on every step, it
// runs before a guess. False on a contradiction; moved tells of progress. rows gets each
// digit's row triplets per band, as they stand when nothing moved.
inline bool Triplets(Grid& g, bool& moved, unsigned (&rows)[9][3]) {
  unsigned columns[9][3];
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) columns[d][b] = ColumnsOf(g.where[d][b]);
  }
  unsigned may[9], take[9], leave[9];
  // Down a stack the pattern bit is 3 * column + band; three column bits to bits 0, 3 and 6.
  constexpr unsigned kSpread[8] = {0, 1, 8, 9, 64, 65, 72, 73};
  for (int c0 = 0; c0 < 9; c0 += 3) {
    for (int d = 0; d < 9; ++d) {
      may[d] = kSpread[columns[d][0] >> c0 & 7] | kSpread[columns[d][1] >> c0 & 7] << 1 |
               kSpread[columns[d][2] >> c0 & 7] << 2;
    }
    if (!CountTriplets(may, take, leave)) return false;
    for (int d = 0; d < 9; ++d) {
      if ((take[d] | leave[d]) == 0) continue;
      uint32_t keep[3] = {kBand, kBand, kBand};
      for (unsigned t = take[d]; t != 0; t &= t - 1) {
        const int at = std::countr_zero(t), j = at / 3, b = at % 3;
        const uint32_t column = kColumns << (c0 + j);
        for (int o = 0; o < 3; ++o) {
          if (o != b) keep[o] &= ~column;
        }
        keep[b] &= ~(7u * kColumns << c0) | column;
      }
      for (unsigned t = leave[d]; t != 0; t &= t - 1) {
        const int at = std::countr_zero(t);
        keep[at % 3] &= ~(kColumns << (c0 + at / 3));
      }
      for (int b = 0; b < 3; ++b) {
        if ((g.where[d][b] & keep[b]) != g.where[d][b]) g.where[d][b] &= keep[b], moved = true;
      }
    }
  }
  for (int b = 0; b < 3; ++b) {
    for (int d = 0; d < 9; ++d) may[d] = rows[d][b] = TripletsOf(g.where[d][b]);
    if (!CountTriplets(may, take, leave)) return false;
    for (int d = 0; d < 9; ++d) {
      if ((take[d] | leave[d]) == 0) continue;
      uint32_t keep = kBand;
      for (unsigned t = take[d]; t != 0; t &= t - 1) {
        const int at = std::countr_zero(t), r = at / 3, k = at % 3;
        keep &= ~((511u << 9 * r) | (7u * kColumns << 3 * k)) | (7u << (9 * r + 3 * k));
      }
      if (leave[d] != 0) keep &= ~kT.expand[leave[d]];
      if ((g.where[d][b] & keep) != g.where[d][b]) g.where[d][b] &= keep, moved = true;
    }
  }
  return true;
}

// The cells no digit has fixed yet, counted with no library call where the build has no popcount
// instruction: bits summed in pairs, fours and bytes, two bands in one word.
inline int OpenCells(const Grid& g) {
  uint64_t x = g.open[0] | uint64_t{g.open[1]} << 32, y = g.open[2];
  x -= x >> 1 & 0x5555555555555555, y -= y >> 1 & 0x5555555555555555;
  x = (x & 0x3333333333333333) + (x >> 2 & 0x3333333333333333);
  y = (y & 0x3333333333333333) + (y >> 2 & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F, y = (y + (y >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x + y) * 0x0101010101010101 >> 56);
}

// Propagates to a fixed point. False on a contradiction.
bool Propagate(Grid& g) {
  for (;;) {
    bool moved = false;
    for (int d = 0; d < 9; ++d) {
      uint32_t(&a)[3] = g.where[d];
      if (a[0] == g.seen[d][0] && a[1] == g.seen[d][1] && a[2] == g.seen[d][2]) continue;
      if (!Narrow(a)) return false;
      for (int b = 0; b < 3; ++b) {
        const uint32_t fresh = FixedIn(a[b]) & g.open[b];
        if (fresh == 0) continue;
        g.open[b] &= ~fresh;
        for (int o = 0; o < 9; ++o) {
          if (o != d) g.where[o][b] &= ~fresh;
        }
      }
      g.seen[d][0] = a[0], g.seen[d][1] = a[1], g.seen[d][2] = a[2];
      moved = true;
    }
    if (!moved) return true;
    for (int b = 0; b < 3; ++b) {
      if (!Cells(g, b)) return false;
    }
  }
}

// The search runs in rounds: each round a fresh start that gives up after a budget of guesses,
// which grows by doubling. A grid where a wrong early guess hides a contradiction deep down is then
// left before it costs much; the last round always runs to its end. The first round scans for
// its guesses in a fixed order; every later one draws, at each guess, where the scan starts and
// which choice comes first. A grid of many solutions that a fixed order leads into a part with
// none then mostly finds two at the next round, not after rounds of the same few orders.
struct Count {
  int solutions = 0;
  Digits* first;
  int turn = 0;      // the round
  long guesses = 0;  // in this round
  long budget = 0;   // of this round; 0 for none
  bool gaveUp = false;
  bool sparse = false;                  // fewer than 17 givens
  bool few = false;                     // fewer than 20: likely to have many solutions
  uint64_t draws = 0x9E3779B97F4A7C15;  // a fixed start: the same grid always takes one path
};

// Where a guess's scan starts, 0..35: always 0 in the first round, else drawn.
unsigned Order(Count& count) {
  if (count.turn == 0) return 0;
  uint64_t& x = count.draws;
  x ^= x << 13, x ^= x >> 7, x ^= x << 17;
  return static_cast<unsigned>((x >> 32) % 36);
}

// A solution found in an earlier round is met again in a later one: only a new one counts.
void Record(const Grid& g, Count& count) {
  Digits found;
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) {
      for (uint32_t m = g.where[d][b]; m != 0; m &= m - 1) {
        found[27 * b + std::countr_zero(m)] = static_cast<uint8_t>(d + 1);
      }
    }
  }
  if (count.solutions == 1 && found == *count.first) return;
  if (++count.solutions == 1) *count.first = found;
}

// Once every digit has its triplets in a band, a guess is on a cell of the given bands: one with
// two digits left where there is one, else one with the fewest. turn sets where the scan starts
// and its direction.
struct Choice {
  int digit, band;
  uint32_t cell;
};

Choice Pick(const Grid& g, int turn, unsigned bands) {
  Choice best{0, 0, 0};
  int fewest = 10;
  for (int k = 0; k < 3; ++k) {
    const int b = (k + turn) % 3;
    if ((bands >> b & 1) == 0) continue;
    for (uint32_t m = g.open[b]; m != 0;) {
      const uint32_t cell = turn % 2 == 0 ? m & -m : 1u << (31 - std::countl_zero(m));
      m &= ~cell;
      int n = 0, first = -1;
      for (int d = 0; d < 9; ++d) {
        if (g.where[d][b] & cell) n += 1, first = first < 0 ? d : first;
      }
      if (n < fewest) fewest = n, best = {first, b, cell};
      if (n == 2) return best;
    }
  }
  return best;
}

// The band with the fewest choices over its digits, and there the digit with the fewest (more
// than one): a guess then settles a whole choice of triplets. turn sets where the scans start.
// False when every digit's choice is made in every band and only the cells inside the triplets are
// left; settled gets the bands where that is so and cells are open.
bool PickBand(const Grid& g, const unsigned (&rows)[9][3], int turn, int& digit, int& band,
              unsigned& settled) {
  int fewestSum = 1 << 30;
  settled = 0;
  for (int k = 0; k < 3; ++k) {
    const int b = (k + turn) % 3;
    int sum = 0, fewest = 7, which = -1;
    for (int e = 0; e < 9; ++e) {
      const int d = (e + 4 * turn) % 9;
      const int n = kT.wayCount[rows[d][b]];
      if (n < 2) continue;
      sum += n;
      if (n < fewest) fewest = n, which = d;
    }
    if (which >= 0 && sum < fewestSum) fewestSum = sum, digit = which, band = b;
    if (which < 0 && g.open[b] != 0) settled |= 1u << b;
  }
  return fewestSum != 1 << 30;
}

void Search(Grid& g, Count& count) {
  for (;;) {
    if (!Propagate(g)) return;
    if ((g.open[0] | g.open[1] | g.open[2]) == 0) {
      Record(g, count);
      return;
    }
    bool moved = false;
    unsigned rows[9][3];
    // The first round counts the triplets only while many cells are open: nearer the end a
    // guess more costs less than counting them before each. A grid that first round leaves
    // undecided may hide a contradiction the counts show early, so later rounds always count.
    if (count.turn != 0 || OpenCells(g) > 52) {
      if (!Triplets(g, moved, rows)) return;
      if (moved) continue;
    } else {
      for (int d = 0; d < 9; ++d) {
        for (int b = 0; b < 3; ++b) rows[d][b] = TripletsOf(g.where[d][b]);
      }
    }
    if (count.budget != 0 && ++count.guesses > count.budget) {
      count.gaveUp = true;
      return;
    }
    int bd = 0, bb = 0;
    unsigned settled = 0;
    const int turn = static_cast<int>(Order(count));
    // With few givens every second round guesses cells only: where the choices of triplets
    // lead each order into a part with no solution, a cell's digits often do not.
    const bool cellsOnly = count.few && count.turn % 2 == 1;
    // In a sparse grid a band whose triplets are all settled has its cells decided first: a
    // contradiction among them shows before the other bands' choices multiply the search.
    if (!cellsOnly && PickBand(g, rows, turn, bd, bb, settled) && (settled == 0 || !count.sparse)) {
      const unsigned pattern = rows[bd][bb];
      const int n = kT.wayCount[pattern];
      for (int k = 0; k + 1 < n; ++k) {
        Grid next = g;
        next.where[bd][bb] &= kT.expand[kT.ways[pattern][(k + turn) % n]];
        Search(next, count);
        if (count.solutions >= 2 || count.gaveUp) return;
      }
      g.where[bd][bb] &= kT.expand[kT.ways[pattern][(n - 1 + turn) % n]];
      continue;
    }
    const Choice c = Pick(g, turn, !cellsOnly && settled != 0 && count.sparse ? settled : 7);
    const int d = c.digit, b = c.band;
    const uint32_t cell = c.cell, row = 511u << (std::countr_zero(cell) / 9 * 9);
    // Try the first digit on a copy; the rest go on here with that digit taken out.
    Grid next = g;
    next.where[d][b] &= ~row | cell;
    Search(next, count);
    if (count.solutions >= 2 || count.gaveUp) return;
    g.where[d][b] &= ~cell;
  }
}

}  // namespace

// Propagation with the triplet counts, to a fixed point. False on a contradiction.
bool Reduce(Grid& g) {
  for (;;) {
    if (!Propagate(g)) return false;
    bool moved = false;
    unsigned rows[9][3];
    if (!Triplets(g, moved, rows)) return false;
    if (!moved) return true;
  }
}

// Each digit of each open cell with at most three left is tried, and each of the two choices of
// triplets a digit has left in a band; one whose propagation fails is taken out, until none
// fails. False when the grid has no solution. A grid with no solution that the search would take
// long to exhaust mostly gives itself away here, for a fraction of what one round costs; it runs
// once, when the first round has given up.
bool Probe(Grid& g) {
  for (bool moved = true; moved;) {
    moved = false;
    if (!Reduce(g)) return false;
    for (int b = 0; b < 3; ++b) {
      for (uint32_t m = g.open[b]; m != 0; m &= m - 1) {
        const uint32_t cell = m & -m;
        int n = 0;
        for (int d = 0; d < 9; ++d) n += (g.where[d][b] & cell) != 0;
        if (n > 3) continue;
        const uint32_t row = 511u << (std::countr_zero(cell) / 9 * 9);
        for (int d = 0; d < 9; ++d) {
          if ((g.where[d][b] & cell) == 0 || (g.open[b] & cell) == 0) continue;
          Grid next = g;
          next.where[d][b] &= ~row | cell;
          if (Reduce(next)) continue;
          g.where[d][b] &= ~cell;
          moved = true;
          if (!Reduce(g)) return false;
        }
      }
    }
    for (int b = 0; b < 3; ++b) {
      for (int d = 0; d < 9; ++d) {
        const unsigned pattern = TripletsOf(g.where[d][b]);
        if (kT.wayCount[pattern] != 2) continue;
        for (int k = 0; k < 2; ++k) {
          Grid next = g;
          next.where[d][b] &= kT.expand[kT.ways[pattern][k]];
          if (Reduce(next)) continue;
          g.where[d][b] &= kT.expand[kT.ways[pattern][1 - k]];
          moved = true;
          if (!Reduce(g)) return false;
          break;
        }
      }
    }
  }
  return true;
}

int SolvePuzzleInRounds(const Digits& givens, Digits& solution, long firstRound) {
  Grid g;
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) g.where[d][b] = kBand, g.seen[d][b] = 0;
  }
  for (uint32_t& o : g.open) o = kBand;
  for (int s = 0; s < 81; ++s) {
    if (givens[s] == 0) continue;
    const int d = givens[s] - 1, b = s / 27, at = s % 27;
    const uint32_t cell = 1u << at;
    if ((g.where[d][b] & cell) == 0) return 0;
    for (int o = 0; o < 9; ++o) {
      if (o != d) g.where[o][b] &= ~cell;
    }
    // Its row and box in its band; its column in the others.
    const uint32_t row = 511u << (at / 9 * 9);
    const uint32_t box = 7u * kColumns << (at % 9 / 3 * 3);
    g.where[d][b] &= ~(row | box) | cell;
    const uint32_t column = kColumns << (at % 9);
    for (int o = 0; o < 3; ++o) {
      if (o != b) g.where[d][o] &= ~column;
    }
  }
  Count count{0, &solution};
  int given = 0;
  for (const uint8_t v : givens) given += v != 0;
  count.sparse = given < 17;
  count.few = given < 20;
  // After the first round each budget runs twice, in two drawn orders, before it doubles: where
  // most orders lead astray and the good ones are short, a second short try beats a longer one.
  for (int round = 0;; ++round) {
    const long budget = round == 0 ? firstRound : firstRound << std::min((round + 1) / 2, 20);
    Grid copy = g;
    count.guesses = 0, count.gaveUp = false;
    // Past a budget no grid has needed, the round runs to its end.
    count.budget = budget > (1 << 16) ? 0 : budget;
    Search(copy, count);
    if (!count.gaveUp || count.solutions >= 2) return count.solutions;
    if (++count.turn == 1 && !Probe(g)) return count.solutions;
  }
}

int SolvePuzzle(const Digits& givens, Digits& solution) {
  // No grid of fewer than 17 givens has one solution, so there every round that goes astray is
  // lost time and the first ones are short; a puzzle that may be a real one gets a longer first
  // round, since its later rounds take other orders that may suit it worse.
  int given = 0;
  for (const uint8_t v : givens) given += v != 0;
  return SolvePuzzleInRounds(givens, solution, given < 17 ? 16 : 256);
}

}  // namespace kw
