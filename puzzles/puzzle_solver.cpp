// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "puzzles/puzzle_solver.h"

#include <bit>
#include <cstdint>

namespace kw {
namespace {

constexpr uint16_t kAll = 0x1FF;  // bit d - 1 for digit d

struct Grid {
  uint16_t cand[81];
  uint8_t placed[81];  // 1 once its digit is in and taken from its peers
  int open;            // squares not placed yet
};

// Places a digit (one bit) and follows every naked single that makes. False on a contradiction.
bool Place(Grid& g, int square, uint16_t bit) {
  uint8_t queue[81];
  int head = 0, tail = 0;
  g.cand[square] = bit;
  queue[tail++] = static_cast<uint8_t>(square);
  g.placed[square] = 1;
  while (head < tail) {
    const int s = queue[head++];
    const uint16_t b = g.cand[s];
    --g.open;
    for (const uint8_t p : kUnits.peers[s]) {
      if ((g.cand[p] & b) == 0) continue;
      if (g.placed[p]) return false;
      const uint16_t left = g.cand[p] &= static_cast<uint16_t>(~b);
      if (left == 0) return false;
      if ((left & (left - 1)) == 0) {
        g.placed[p] = 1;
        queue[tail++] = p;
      }
    }
  }
  return true;
}

// Places the hidden singles of every unit until none is left. False on a contradiction: a digit
// with no square in some unit.
bool HiddenSingles(Grid& g) {
  for (bool moved = true; moved && g.open > 0;) {
    moved = false;
    for (const auto& unit : kUnits.squares) {
      uint16_t once = 0, twice = 0, fixed = 0;
      for (const uint8_t s : unit) {
        twice |= once & g.cand[s];
        once |= g.cand[s];
        if (g.placed[s]) fixed |= g.cand[s];
      }
      if (once != kAll) return false;
      uint16_t single = once & static_cast<uint16_t>(~twice) & static_cast<uint16_t>(~fixed);
      while (single != 0) {
        const uint16_t bit = single & static_cast<uint16_t>(-single);
        single ^= bit;
        for (const uint8_t s : unit) {
          if ((g.cand[s] & bit) == 0) continue;
          if (g.placed[s]) break;  // placed meanwhile by a naked single
          if (!Place(g, s, bit)) return false;
          moved = true;
          break;
        }
      }
    }
  }
  return true;
}

struct Count {
  int solutions = 0;
  Digits* first;
};

void Search(Grid& g, Count& count) {
  if (!HiddenSingles(g)) return;
  if (g.open == 0) {
    if (++count.solutions == 1) {
      for (int s = 0; s < 81; ++s)
        (*count.first)[s] = static_cast<uint8_t>(std::countr_zero(g.cand[s]) + 1);
    }
    return;
  }
  int best = -1, fewest = 10;
  for (int s = 0; s < 81 && fewest > 2; ++s) {
    if (g.placed[s]) continue;
    const int n = std::popcount(g.cand[s]);
    if (n < fewest) fewest = n, best = s;
  }
  for (uint16_t m = g.cand[best]; m != 0 && count.solutions < 2;) {
    const uint16_t bit = m & static_cast<uint16_t>(-m);
    m ^= bit;
    Grid next = g;
    if (Place(next, best, bit)) Search(next, count);
  }
}

}  // namespace

int SolvePuzzle(const Digits& givens, Digits& solution) {
  Grid g;
  for (uint16_t& c : g.cand) c = kAll;
  for (uint8_t& p : g.placed) p = 0;
  g.open = 81;
  for (int s = 0; s < 81; ++s) {
    if (givens[s] == 0) continue;
    const uint16_t bit = static_cast<uint16_t>(1u << (givens[s] - 1));
    if ((g.cand[s] & bit) == 0) return 0;
    if (g.placed[s]) continue;  // already forced to this digit by a naked single
    if (!Place(g, s, bit)) return 0;
  }
  Count count{0, &solution};
  Search(g, count);
  return count.solutions;
}

}  // namespace kw
