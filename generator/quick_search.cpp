// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "generator/quick_search.h"

#include <array>
#include <cstdint>
#include <utility>

namespace kw {
namespace {

constexpr uint32_t kAllDigits = 0x3FE;  // bits 1..9

// Bits set in each 10-bit mask: the build targets plain x86-64, where a popcount is a call.
constexpr std::array<uint8_t, 1024> kBitCount = [] {
  std::array<uint8_t, 1024> count{};
  for (int m = 1; m < 1024; ++m) count[m] = static_cast<uint8_t>(count[m >> 1] + (m & 1));
  return count;
}();

// Each Cell's row, column and box, looked up rather than divided out at every step.
struct Lines {
  uint8_t row, col, box;
};
constexpr auto kLinesOf = [] {
  std::array<Lines, 81> lines{};
  for (int i = 0; i < 81; ++i) {
    lines[i] = {static_cast<uint8_t>(RowOf(i)), static_cast<uint8_t>(ColOf(i)),
                static_cast<uint8_t>(BoxOf(ColOf(i), RowOf(i)))};
  }
  return lines;
}();

struct Quick {
  uint32_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
  uint8_t gaps[81];  // the gaps not filled yet are gaps[depth..n)
  int n = 0;
  int steps = 0, found = 0;
};

uint32_t Candidates(const Quick& q, int cell) {
  const Lines& at = kLinesOf[cell];
  return kAllDigits & ~(q.rows[at.row] | q.cols[at.col] | q.boxes[at.box]);
}

// True when the search stops: two solutions found or the steps spent.
bool Descend(Quick& q, int depth) {
  if (depth == q.n) return ++q.found == 2;
  if (++q.steps > kQuickSearchSteps) return true;
  int best = depth;
  uint32_t bestMask = Candidates(q, q.gaps[depth]);
  for (int k = depth + 1; k < q.n && kBitCount[bestMask] > 1; ++k) {
    const uint32_t m = Candidates(q, q.gaps[k]);
    if (kBitCount[m] < kBitCount[bestMask]) {
      best = k;
      bestMask = m;
    }
  }
  std::swap(q.gaps[depth], q.gaps[best]);
  const int cell = q.gaps[depth];
  const int c = kLinesOf[cell].col, r = kLinesOf[cell].row, b = kLinesOf[cell].box;
  for (uint32_t m = bestMask; m != 0; m &= m - 1) {
    const uint32_t bit = m & (0u - m);
    q.rows[r] ^= bit;
    q.cols[c] ^= bit;
    q.boxes[b] ^= bit;
    if (Descend(q, depth + 1)) return true;
    q.rows[r] ^= bit;
    q.cols[c] ^= bit;
    q.boxes[b] ^= bit;
  }
  return false;
}

}  // namespace

bool FindsTwoSolutions(const Board& board) {
  Quick q;
  for (int i = 0; i < 81; ++i) {
    const uint8_t code = board[i].code;
    if (code == kEmpty) {
      q.gaps[q.n++] = static_cast<uint8_t>(i);
      continue;
    }
    const int c = ColOf(i), r = RowOf(i);
    const uint32_t bit = 1u << code;
    q.rows[r] |= bit;
    q.cols[c] |= bit;
    q.boxes[BoxOf(c, r)] |= bit;
  }
  Descend(q, 0);
  return q.found == 2;
}

}  // namespace kw
