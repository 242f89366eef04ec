// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The aids and the move history on the boards of a real game: the duplicate marking that runs
// before every repaint, filling in the possible values, recording a move and stepping through the
// history.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "aids/duplicates.h"
#include "aids/possible_values.h"
#include "bench/boards.h"
#include "model/history.h"

namespace kw {
namespace {

// A history this long is rewound to its first node and written again, as after undoing to the
// start and playing on; it keeps the memory bounded however many iterations run.
constexpr int kHistoryLength = 256;

int FirstEmptyCell(const GameState& g) {
  for (int i = 0; i < 81; ++i) {
    if (g.board[i].code == kEmpty) return i;
  }
  return -1;
}

void BM_MarkDuplicates(benchmark::State& state) {
  GameState g = bench::MidGame();
  for (auto _ : state) {
    MarkDuplicates(g);
    benchmark::DoNotOptimize(g.board);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MarkDuplicates);

// Arg 0 on a fresh puzzle, 1 part-way through. Each run starts from the prepared Board with the
// history back at its one node; putting them back (one Board copy) is inside the timing.
void BM_FillPossibleValues(benchmark::State& state) {
  const GameState prepared = state.range(0) == 0 ? bench::FreshGame() : bench::MidGame();
  GameState g = prepared;
  for (auto _ : state) {
    g.board = prepared.board;
    g.history.nodes.resize(1);
    g.history.current = 0;
    FillPossibleValues(g);
    benchmark::DoNotOptimize(g.board);
  }
  if (g.history.current != 1) state.SkipWithError("the aid recorded no history node");
}
BENCHMARK(BM_FillPossibleValues)->Arg(0)->Arg(1);

// Every call finds the Board changed (one Cell toggled between empty and its right digit) and
// records a node.
void BM_RecordMove(benchmark::State& state) {
  GameState g = bench::MidGame();
  RecordMove(g, g.selection.col, g.selection.row);
  const int toggled = FirstEmptyCell(g);
  const auto right = static_cast<uint8_t>(g.solution[toggled] + kEnteredBase);
  int64_t recorded = 0;
  for (auto _ : state) {
    Cell& cell = g.board[toggled];
    cell.code = cell.code == kEmpty ? right : kEmpty;
    const int before = g.history.current;
    RecordMove(g, g.selection.col, g.selection.row);
    recorded += g.history.current - before;
    if (g.history.current == kHistoryLength) g.history.current = 0;
  }
  if (recorded != static_cast<int64_t>(state.iterations())) {
    state.SkipWithError("a changed Board was not recorded");
  }
}
BENCHMARK(BM_RecordMove);

// Recording while the history grows from n nodes to 2n, never reset, from a vector with no room
// to spare, as after a long game was loaded. Each iteration starts from a copy of that history
// (outside the timing). The time per record, regrowth of the vector included, must not rise
// with n: ns_per_record at 10,000 nodes stays within twice that at 10.
void BM_RecordMoveGrowing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GameState prepared = bench::MidGame();
  const int toggled = FirstEmptyCell(prepared);
  const auto right = static_cast<uint8_t>(prepared.solution[toggled] + kEnteredBase);
  const auto recordChange = [&](GameState& g) {
    Cell& cell = g.board[toggled];
    cell.code = cell.code == kEmpty ? right : kEmpty;
    RecordMove(g, g.selection.col, g.selection.row);
  };
  RecordMove(prepared, prepared.selection.col, prepared.selection.row);
  while (static_cast<int>(prepared.history.nodes.size()) < n) recordChange(prepared);
  prepared.history.nodes.shrink_to_fit();

  double timed = 0;
  for (auto _ : state) {
    GameState g = prepared;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < n; ++k) recordChange(g);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    timed += seconds;
    if (static_cast<int>(g.history.nodes.size()) != 2 * n) {
      state.SkipWithError("a changed Board was not recorded");
      break;
    }
  }
  state.counters["ns_per_record"] =
      1e9 * timed / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RecordMoveGrowing)->Arg(10)->Arg(1000)->Arg(10000)->UseManualTime();

// The Board matches the current node (its duplicate flags aside), so nothing is recorded: the
// change test alone, as at every selection step that changed nothing.
void BM_RecordMoveUnchanged(benchmark::State& state) {
  GameState g = bench::MidGame();
  RecordMove(g, g.selection.col, g.selection.row);
  const size_t nodes = g.history.nodes.size();
  for (auto _ : state) {
    RecordMove(g, g.selection.col, g.selection.row);
    benchmark::DoNotOptimize(g.history);
  }
  if (g.history.nodes.size() != nodes) state.SkipWithError("an unchanged Board was recorded");
}
BENCHMARK(BM_RecordMoveUnchanged);

// A game of kHistoryLength recorded steps: the open Cells of a fresh puzzle in turn become pencil
// cells, right digits, wrong digits and empty again.
GameState LongGame() {
  GameState g = bench::FreshGame();
  std::vector<int> open;
  for (int i = 0; i < 81; ++i) {
    if (g.board[i].code == kEmpty) open.push_back(i);
  }
  const int n = static_cast<int>(open.size());
  for (int step = 1; step < kHistoryLength; ++step) {
    const int i = open[step % n];
    const int right = g.solution[i];
    Cell& cell = g.board[i];
    switch ((step / n) % 4) {
      case 0:
        SetCode(cell, kPencil);
        cell.marks[right - 1] = 1;
        cell.marks[right % 9] = 1;
        break;
      case 1:
        SetCode(cell, static_cast<uint8_t>(right + kEnteredBase));
        break;
      case 2:
        SetCode(cell, static_cast<uint8_t>(right % 9 + 1 + kEnteredBase));
        break;
      default:
        SetCode(cell, kEmpty);
    }
    RecordMove(g, ColOf(i), RowOf(i));
  }
  return g;
}

// One undo step per iteration, walking back from the newest node to the first, then starting
// again at the newest.
void BM_Undo(benchmark::State& state) {
  GameState g = LongGame();
  if (static_cast<int>(g.history.nodes.size()) != kHistoryLength) {
    state.SkipWithError("the long game did not record a node per step");
  }
  const int newest = static_cast<int>(g.history.nodes.size()) - 1;
  for (auto _ : state) {
    if (!HasPrev(g.history)) g.history.current = newest;
    Undo(g);
    benchmark::DoNotOptimize(g.board);
  }
}
BENCHMARK(BM_Undo);

// The same walk forth: one redo step per iteration from the first node to the newest.
void BM_Redo(benchmark::State& state) {
  GameState g = LongGame();
  g.history.current = 0;
  for (auto _ : state) {
    if (!HasNext(g.history)) g.history.current = 0;
    Redo(g);
    benchmark::DoNotOptimize(g.board);
  }
}
BENCHMARK(BM_Redo);

}  // namespace
}  // namespace kw
