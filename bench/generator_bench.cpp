// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Puzzle generation: whole new games per level, the grid layer, and the solution counter, each in
// its fast form beside the step-by-step form it is checked against. The pairs run on the same
// seeds or the same candidates, so their ratio can be read off the items per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "generator/count_solutions.h"
#include "generator/new_game.h"
#include "generator/solution_grid.h"
#include "model/game_state.h"
#include "model/random.h"
#include "tests/generator/oracle/count_solutions_plain.h"
#include "tests/generator/oracle/solution_grid_plain.h"

namespace kw {
namespace {

constexpr uint32_t kSeed = 20240601;

// New games in one continuing sequence, as the game makes them.
void BM_NewGame(benchmark::State& state) {
  GameState g;
  SeedRandom(g.random, kSeed);
  g.settings.clueCount = static_cast<int32_t>(state.range(0));
  int64_t candidates = 0;
  for (auto _ : state) {
    NewGameStats stats;
    NewGame(g, &stats);
    candidates += stats.candidates;
  }
  state.counters["candidates"] =
      benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NewGame)->Arg(48)->Arg(42)->Arg(36)->Arg(30)->Arg(27)->Unit(benchmark::kMillisecond);

// One candidate puzzle as a new game judges it (the quick proofs of a second solution, then the
// counter when needed), beside every candidate counted by the fast and by the step-by-step forms.
// All three see the same candidates.
void BM_Candidate(benchmark::State& state) {
  GameState g;
  SeedRandom(g.random, kSeed);
  const int32_t clues = static_cast<int32_t>(state.range(0));
  int64_t verdicts[5] = {};
  for (auto _ : state) ++verdicts[static_cast<int>(TryCandidate(g, clues))];
  state.SetItemsProcessed(state.iterations());
  // The share of each way a candidate ends, so the cost can be read against it.
  const char* names[5] = {"accepted", "searched_two", "traded_digits", "traded_lines", "step_cap"};
  for (int k = 0; k < 5; ++k) {
    state.counters[names[k]] =
        benchmark::Counter(static_cast<double>(verdicts[k]), benchmark::Counter::kAvgIterations);
  }
}
BENCHMARK(BM_Candidate)->Arg(30)->Arg(24)->Unit(benchmark::kMicrosecond);

// The game's candidate laid on the Board at once, as the step-by-step form lays it, so that both
// do the same work.
void BuildAndLay(GameState& g, int target) {
  LayCandidate(g, BuildSolutionGrid(g.random, target));
}

template <void (*Build)(GameState&, int), Search (*Count)(const Board&, Solution&)>
void CountedCandidates(benchmark::State& state) {
  GameState g;
  SeedRandom(g.random, kSeed);
  const int clues = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Build(g, clues);
    benchmark::DoNotOptimize(Count(g.board, g.solution));
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_CandidateCounted(benchmark::State& state) {
  CountedCandidates<BuildAndLay, CountSolutions>(state);
}
void BM_CandidatePlain(benchmark::State& state) {
  CountedCandidates<BuildSolutionGridPlain, CountSolutionsPlain>(state);
}
BENCHMARK(BM_CandidateCounted)->Arg(30)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CandidatePlain)->Arg(30)->Arg(24)->Unit(benchmark::kMicrosecond);

template <void (*Build)(GameState&, int)>
void Builds(benchmark::State& state) {
  GameState g;
  SeedRandom(g.random, kSeed);
  for (auto _ : state) {
    Build(g, 30);
    benchmark::DoNotOptimize(g.board);
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_BuildSolutionGrid(benchmark::State& state) {
  Builds<BuildAndLay>(state);
}
void BM_BuildSolutionGridPlain(benchmark::State& state) {
  Builds<BuildSolutionGridPlain>(state);
}
BENCHMARK(BM_BuildSolutionGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildSolutionGridPlain)->Unit(benchmark::kMicrosecond);

// A fixed set of candidates per clue count, the same for both counters.
const std::vector<Board>& FixedCandidates(int clues) {
  static std::vector<Board> sets[81];
  std::vector<Board>& set = sets[clues];
  if (set.empty()) {
    GameState g;
    SeedRandom(g.random, kSeed);
    for (int i = 0; i < 2000; ++i) {
      BuildAndLay(g, clues);
      set.push_back(g.board);
    }
  }
  return set;
}

template <Search (*Count)(const Board&, Solution&)>
void Counts(benchmark::State& state) {
  const std::vector<Board>& set = FixedCandidates(static_cast<int>(state.range(0)));
  Solution solution{};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Count(set[i], solution));
    i = i + 1 == set.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_CountSolutions(benchmark::State& state) {
  Counts<CountSolutions>(state);
}
void BM_CountSolutionsPlain(benchmark::State& state) {
  Counts<CountSolutionsPlain>(state);
}
BENCHMARK(BM_CountSolutions)->Arg(30)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountSolutionsPlain)->Arg(30)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kw
