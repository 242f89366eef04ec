// The aids and the move history on the boards of a real game: the duplicate marking that runs
// before every repaint, filling in the possible values, recording a move and stepping through the
// history.
#include <benchmark/benchmark.h>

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
