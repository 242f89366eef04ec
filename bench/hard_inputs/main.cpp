// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Hunts for the texts that keep the outside-puzzle solver longest: random sparse grids (a few
// givens at random places, most of them with no solution), then a hill-climb that moves, adds,
// drops or changes one given at a time and keeps the change whenever the solve got no faster.
// Prints the slowest grid found with its time (the best of several runs, so noise does not
// crown a lucky grid).
//   kw_hard_inputs [SECONDS] [SEED]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "puzzles/puzzle_solver.h"

namespace {

using kw::Digits;

double Microseconds(const Digits& givens, int runs) {
  double best = 1e18;
  for (int k = 0; k < runs; ++k) {
    Digits solution{};
    const auto start = std::chrono::steady_clock::now();
    volatile int n = kw::SolvePuzzle(givens, solution);
    (void)n;
    best = std::min(
        best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                  .count());
  }
  return best;
}

// A grid of `count` givens at random squares, no two equal digits seeing each other.
Digits RandomSparse(std::mt19937_64& rng, int count) {
  Digits g{};
  for (int placed = 0; placed < count;) {
    const int s = static_cast<int>(rng() % 81);
    const int d = static_cast<int>(rng() % 9) + 1;
    if (g[s] != 0) continue;
    bool clash = false;
    for (const uint8_t p : kw::kUnits.peers[s]) clash |= g[p] == d;
    if (clash) continue;
    g[s] = static_cast<uint8_t>(d);
    ++placed;
  }
  return g;
}

Digits Mutate(std::mt19937_64& rng, Digits g) {
  int filled[81], n = 0;
  for (int s = 0; s < 81; ++s) {
    if (g[s] != 0) filled[n++] = s;
  }
  const int what = static_cast<int>(rng() % 4);
  const int s = static_cast<int>(rng() % 81);
  const uint8_t d = static_cast<uint8_t>(rng() % 9 + 1);
  if (n == 0 || what == 0) {
    g[s] = d;  // add or overwrite
  } else if (what == 1 && n > 8) {
    g[filled[rng() % n]] = 0;  // drop
  } else if (what == 2) {
    const int from = filled[rng() % n];  // move
    g[s] = g[from];
    if (s != from) g[from] = 0;
  } else {
    g[filled[rng() % n]] = d;  // change the digit
  }
  return g;
}

void Print(const Digits& g, double us) {
  char text[82];
  for (int s = 0; s < 81; ++s) text[s] = g[s] == 0 ? '.' : static_cast<char>('0' + g[s]);
  text[81] = 0;
  Digits solution{};
  const int n = kw::SolvePuzzle(g, solution);
  int givens = 0;
  for (const uint8_t v : g) givens += v != 0;
  std::printf("%s %.2f us, %d givens, %d solution%s\n", text, us, givens, n == 2 ? 2 : n,
              n == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  std::mt19937_64 rng(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  Digits worst{};
  double worstUs = 0;
  while (std::chrono::steady_clock::now() < end) {
    // The best of 200 random grids of 12 to 30 givens is the start of one climb.
    Digits g{};
    double us = -1;
    for (int k = 0; k < 200; ++k) {
      const Digits r = RandomSparse(rng, 12 + static_cast<int>(rng() % 19));
      const double t = Microseconds(r, 1);
      if (t > us) us = t, g = r;
    }
    us = Microseconds(g, 5);
    for (int step = 0; step < 3000 && std::chrono::steady_clock::now() < end; ++step) {
      const Digits m = Mutate(rng, g);
      const double t = Microseconds(m, 3);
      if (t >= us) us = t, g = m;
    }
    us = Microseconds(g, 20);
    if (us > worstUs) {
      worstUs = us, worst = g;
      Print(worst, worstUs);
      std::fflush(stdout);
    }
  }
  std::printf("worst: ");
  Print(worst, worstUs);
}
