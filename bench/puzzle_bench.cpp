// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The tool's solver and rater per puzzle, on 1,000 puzzles at 30 givens as the game makes them
// (Expert), and the solver on the slow inputs bench/hard_inputs found (bench/hard_inputs.txt).
// Each benchmark runs the puzzles in turn, so its time is the mean per puzzle. Counters: the
// median over the puzzles of each one's time timed once in turn (cold_median_us) and of the best
// of 5 runs in a row (hot_median_us); for the hunted grids the slowest one, once (cold_worst_us).
// bench/peers.sh puts the same beside qqwing and tdoku; bench/qqwing.sh times whole processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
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

const std::vector<std::string>& HuntedTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> read;
    std::ifstream in(KW_BENCH_DIR "/hard_inputs.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.size() >= 81 && line[0] != '#') read.push_back(line.substr(0, 81));
    }
    return read;
  }();
  return texts;
}

const std::vector<Puzzle>& Hunted() {
  static const std::vector<Puzzle> puzzles = [] {
    std::vector<Puzzle> read;
    for (const std::string& text : HuntedTexts()) {
      Puzzle p{};
      for (int s = 0; s < 81; ++s) {
        p.givens[s] = text[s] >= '1' && text[s] <= '9' ? static_cast<uint8_t>(text[s] - '0') : 0;
      }
      read.push_back(p);
    }
    return read;
  }();
  return puzzles;
}

double Microseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

template <typename Run>
void Counters(benchmark::State& state, const std::vector<Puzzle>& puzzles, Run run) {
  std::vector<double> cold, hot;
  for (const Puzzle& p : puzzles) {
    const auto start = std::chrono::steady_clock::now();
    run(p);
    cold.push_back(Microseconds(start));
  }
  for (const Puzzle& p : puzzles) {
    double best = 1e18;
    for (int k = 0; k < 5; ++k) {
      const auto start = std::chrono::steady_clock::now();
      run(p);
      best = std::min(best, Microseconds(start));
    }
    hot.push_back(best);
  }
  state.counters["cold_worst_us"] = *std::max_element(cold.begin(), cold.end());
  state.counters["cold_median_us"] = Median(cold);
  state.counters["hot_median_us"] = Median(hot);
}

void SolveOne(const Puzzle& p) {
  Digits solution;
  benchmark::DoNotOptimize(SolvePuzzle(p.givens, solution));
  benchmark::DoNotOptimize(solution);
}

void RateOne(const Puzzle& p) {
  benchmark::DoNotOptimize(RatePuzzle(p.givens, p.solution));
}

template <const std::vector<Puzzle>& (*Set)(), void (*Run)(const Puzzle&)>
void PerPuzzle(benchmark::State& state) {
  const std::vector<Puzzle>& puzzles = Set();
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    Run(puzzles[next]);
    next = next + 1 == puzzles.size() ? 0 : next + 1;
  }
  Counters(state, puzzles, Run);
}
// Counting the solutions up to two: the solution, and the proof there is no other.
BENCHMARK(PerPuzzle<Puzzles, SolveOne>)->Name("BM_SolvePuzzleAt30")->Unit(benchmark::kMicrosecond);
BENCHMARK(PerPuzzle<Puzzles, RateOne>)->Name("BM_RatePuzzleAt30")->Unit(benchmark::kMicrosecond);
BENCHMARK(PerPuzzle<Hunted, SolveOne>)->Name("BM_SolveHuntedGrids")->Unit(benchmark::kMicrosecond);

// The longest text a paste or the tool reads: filler lines up to the limit, then the slowest
// hunted grid; read, checked and solved as a paste is.
void BM_ReadPuzzleAtTheLimit(benchmark::State& state) {
  std::string slowest;
  double worst = -1;
  for (const std::string& text : HuntedTexts()) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadPuzzle(text));
    const double t = Microseconds(start);
    if (t > worst) worst = t, slowest = text;
  }
  std::string text;
  const std::string filler = "a line of text around the puzzle, as a web page has\n";
  while (text.size() + filler.size() + slowest.size() + 1 <= kPuzzleTextLimit) text += filler;
  text += slowest + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(ReadPuzzle(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadPuzzleAtTheLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw
