// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Each digit keeps where it may still go as three bands of 27 bits (bit 9 * row + column of the
// band). In one band each of its three rows takes the digit in a different box, so the nine
// row-box triplets that still hold a place must contain a choice of one triplet per row and per
// box; a table of the 512 patterns keeps only the triplets some such choice uses. The same table,
// turned on its side, does the three columns of a box stack against its three bands. Together
// these give singles and locked candidates (pointing and claiming, both ways) in a few lookups
// per band, with no neighbour lists. A cell left with one digit fixes that digit in its row.
#include "generator/puzzle_solver.h"

#include <cstdint>

namespace kw {
namespace {

constexpr uint32_t kBand = 0x7FFFFFF;   // 27 bits
constexpr uint32_t kColumns = 0x40201;  // bit 0 of each row: times a column set, the set in all

struct Tables {
  uint8_t triplets[512];  // of one row's nine bits: which of its three triplets are non-empty
  uint16_t choices[512];  // of a 3 x 3 triplet pattern: the triplets some one-per-row-and-box uses
  uint32_t expand[512];   // of a triplet pattern: the 27 band bits it covers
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
      if ((m & way) == way) keep = static_cast<uint16_t>(keep | way);
    }
    t.choices[m] = keep;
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

// Works one digit through both table passes until it stands still. False on a contradiction.
inline bool Narrow(uint32_t (&a)[3]) {
  for (;;) {
    const uint32_t before0 = a[0], before1 = a[1], before2 = a[2];
    for (uint32_t& band : a) {
      const unsigned keep = kT.choices[TripletsOf(band)];
      if (keep == 0) return false;
      band &= kT.expand[keep];
    }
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
    a[0] &= k0 * kColumns;
    a[1] &= k1 * kColumns;
    a[2] &= k2 * kColumns;
    if (a[0] == before0 && a[1] == before1 && a[2] == before2) return true;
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
    const uint32_t row = 511u << (__builtin_ctz(cell) / 9 * 9);
    for (int d = 0; d < 9; ++d) {
      if (g.where[d][b] & cell) {
        g.where[d][b] &= ~row | cell;
        break;
      }
    }
  }
  return true;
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

struct Count {
  int solutions = 0;
  Digits* first;
};

void Record(const Grid& g, Count& count) {
  if (++count.solutions != 1) return;
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) {
      for (uint32_t m = g.where[d][b]; m != 0; m &= m - 1) {
        (*count.first)[27 * b + __builtin_ctz(m)] = static_cast<uint8_t>(d + 1);
      }
    }
  }
}

// What to guess on: a digit and a cell (band and bit) that it may take, from the cell with the
// fewest digits left or the unit with the fewest places left for a digit, whichever is smaller.
// A pair ends the hunt: nothing smaller is left after propagation.
struct Choice {
  int digit, band;
  uint32_t cell;
};

Choice Pick(const Grid& g) {
  Choice best{0, 0, 0};
  int fewest = 10;
  const auto take = [&](int n, int d, int b, uint32_t places) {
    if (n >= fewest) return false;
    fewest = n, best = {d, b, places & -places};
    return n == 2;
  };
  for (int b = 0; b < 3; ++b) {
    uint32_t one = 0, two = 0, three = 0;
    for (int d = 0; d < 9; ++d) {
      const uint32_t w = g.where[d][b];
      three |= two & w;
      two |= one & w;
      one |= w;
    }
    const uint32_t pairs = g.open[b] & two & ~three;
    if (pairs != 0) {
      const uint32_t cell = pairs & -pairs;
      int d = 0;
      while ((g.where[d][b] & cell) == 0) ++d;
      return {d, b, cell};
    }
  }
  for (int d = 0; d < 9; ++d) {
    const uint32_t(&a)[3] = g.where[d];
    for (int b = 0; b < 3; ++b) {
      for (int r = 0; r < 27; r += 9) {
        const int n = CountBits(static_cast<uint16_t>(a[b] >> r & 511));
        if (n > 1 && take(n, d, b, a[b] & 511u << r)) return best;
      }
      for (int k = 0; k < 9; k += 3) {
        const uint32_t box = a[b] & 7u * kColumns << k;
        const int n = CountBits(static_cast<uint16_t>((box >> k & 7) | (box >> (k + 6) & 070) |
                                                      (box >> (k + 12) & 0700)));
        if (n > 1 && take(n, d, b, box)) return best;
      }
    }
    for (int c = 0; c < 9; ++c) {
      int n = 0, first = -1;
      for (int b = 0; b < 3; ++b) {
        const uint32_t v = a[b] >> c & kColumns;
        const int here = static_cast<int>((v & 1) + (v >> 9 & 1) + (v >> 18));
        if (here != 0 && first < 0) first = b;
        n += here;
      }
      if (n > 1 && take(n, d, first, a[first] & kColumns << c)) return best;
    }
  }
  for (int b = 0; b < 3 && fewest > 3; ++b) {
    for (uint32_t m = g.open[b]; m != 0; m &= m - 1) {
      const uint32_t c = m & -m;
      int n = 0, first = -1;
      for (int d = 0; d < 9; ++d) {
        if (g.where[d][b] & c) n += 1, first = first < 0 ? d : first;
      }
      if (take(n, first, b, c)) return best;
    }
  }
  return best;
}

void Search(Grid& g, Count& count) {
  for (;;) {
    if (!Propagate(g)) return;
    if ((g.open[0] | g.open[1] | g.open[2]) == 0) {
      Record(g, count);
      return;
    }
    const Choice c = Pick(g);
    const int d = c.digit, b = c.band;
    const uint32_t cell = c.cell, row = 511u << (__builtin_ctz(cell) / 9 * 9);
    // Try the first digit on a copy; the rest go on here with that digit taken out.
    Grid next = g;
    next.where[d][b] &= ~row | cell;
    Search(next, count);
    if (count.solutions >= 2) return;
    g.where[d][b] &= ~cell;
  }
}

}  // namespace

int SolvePuzzle(const Digits& givens, Digits& solution) {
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
  Search(g, count);
  return count.solutions;
}

}  // namespace kw
