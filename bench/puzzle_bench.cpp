// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The tool's solver and rater per puzzle, on 1,000 puzzles at 30 givens as the game makes them
// (Expert). Each benchmark runs the puzzles in turn, so its time is the mean per puzzle; the
// median_us counter is the median over the puzzles of each one's own time (the best of 5 runs).
// bench/qqwing.sh times qqwing and the tool on the same puzzles as processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generator/new_game.h"
#include "model/game_state.h"
#include "model/random.h"
#include "puzzles/puzzle_solver.h"
#include "puzzles/rating.h"
#include "storage/puzzle_text.h"

namespace kw {
namespace {

struct Puzzle {
  Digits givens, solution;
};

// The same puzzles as `kwadratorium-tool generate --seed 1 --clues 30 --count 1000`.
const std::vector<Puzzle>& Puzzles() {
  static const std::vector<Puzzle> puzzles = [] {
    std::vector<Puzzle> made;
    GameState g;
    g.settings.clueCount = 30;
    SeedRandom(g.random, 1);
    for (int n = 0; n < 1000; ++n) {
      NewGame(g);
      Puzzle p{GivensOf(g), {}};
      for (int s = 0; s < 81; ++s) p.solution[s] = g.solution[CellIndex(s % 9, s / 9)];
      made.push_back(p);
    }
    return made;
  }();
  return puzzles;
}

template <typename Run>
double MedianMicroseconds(Run run) {
  std::vector<double> times;
  for (const Puzzle& p : Puzzles()) {
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
      const auto start = std::chrono::steady_clock::now();
      run(p);
      best = std::min(
          best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
    }
    times.push_back(best);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

void SolveOne(const Puzzle& p) {
  Digits solution;
  benchmark::DoNotOptimize(SolvePuzzle(p.givens, solution));
  benchmark::DoNotOptimize(solution);
}

void RateOne(const Puzzle& p) {
  benchmark::DoNotOptimize(RatePuzzle(p.givens, p.solution));
}

template <void (*Run)(const Puzzle&)>
void PerPuzzle(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Puzzles();
  size_t next = 0;
  for (auto _ : state) {
    Run(puzzles[next]);
    next = next + 1 == puzzles.size() ? 0 : next + 1;
  }
  state.counters["median_us"] = MedianMicroseconds(Run);
}
// Counting the solutions up to two: the solution, and the proof there is no other.
BENCHMARK(PerPuzzle<SolveOne>)->Name("BM_SolvePuzzleAt30")->Unit(benchmark::kMicrosecond);
BENCHMARK(PerPuzzle<RateOne>)->Name("BM_RatePuzzleAt30")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw
