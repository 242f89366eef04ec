// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// A paste from the key to the decision, without the clipboard's owner: the reader of the text and
// of a web page's markup, the checks and the solver, on what browsers copy, on hard puzzles, on
// the slowest inputs a search found, and on texts and markup at their size limits. The window
// waits this long on Ctrl+V; it should stay under 50 ms for every input.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "storage/puzzle_text.h"
#include "tests/storage/clipboard_fixture.h"

namespace kw {
namespace {

struct Input {
  std::string name, text, html;
};

std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  for (const char* page : {"table", "div-grid", "input-grid", "pre", "labelled"}) {
    inputs.push_back({std::string("chromium/") + page,
                      testing::ClipboardFixture(std::string(page) + ".txt"),
                      testing::ClipboardFixture(std::string(page) + ".html")});
  }
  const struct {
    const char* name;
    const char* puzzle;
  } puzzles[] = {
      {"hard/easter-monster",
       "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"},
      {"hard/ai-escargot",
       "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."},
      {"hard/17-clue",
       "000000010400000000020000000000050407008000300001090000300400200050100000000806000"},
      {"hard/against-backtracking",
       "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9"},
      {"hostile/empty",
       "................................................................................."},
      // Found by a random search with hill-climbing against the solver: 13 givens, many solutions.
      // No solution, seen only deep in a search on singles.
      {"hostile/no-solution-a",
       "..............6.......1..7.......48.67.9......8......2..4.......325.....8.7...2.."},
      {"hostile/no-solution-b",
       ".3.2........7.........1...5...1.....9...6........5....3...84...6.......7......2.1"},
      {"hostile/hill-climbed-13",
       "4......7.............1.........14...23......6..........5.6....8...3...........9.."},
  };
  for (const auto& p : puzzles) inputs.push_back({p.name, p.puzzle, ""});
  std::string blankLines(kPuzzleTextLimit - 82, '\n');
  inputs.push_back({"limit/text-81-after-64k-of-line-ends", blankLines + puzzles[0].puzzle, ""});
  inputs.push_back({"limit/text-64k-of-digits", std::string(kPuzzleTextLimit, '5'), ""});
  inputs.push_back(
      {"limit/text-64k-of-tabs-and-commas",
       std::string(kPuzzleTextLimit / 2, '\t') + std::string(kPuzzleTextLimit / 2, ','), ""});
  const std::string table = testing::ClipboardFixture("table.html");
  std::string padded = table;
  while (padded.size() + table.size() < kPuzzleHtmlLimit) padded += table;
  inputs.push_back({"limit/markup-512k-of-tables", "", padded});
  std::string deep;
  while (deep.size() + 5 < kPuzzleHtmlLimit) deep += "<div>";
  inputs.push_back({"limit/markup-512k-deep", "", deep});
  std::string cells;
  while (cells.size() + 12 < kPuzzleHtmlLimit) cells += "<span>5</span>";
  inputs.push_back({"limit/markup-512k-of-squares", "", cells});
  return inputs;
}

void Paste(benchmark::State& state, const Input& input) {
  ClipboardForms forms;
  forms.text = input.text;
  forms.html = input.html;
  for (auto _ : state) benchmark::DoNotOptimize(ReadClipboardPuzzle(forms));
}

const bool registered = [] {
  static const std::vector<Input> inputs = Inputs();
  for (const Input& input : inputs) {
    benchmark::RegisterBenchmark(("Paste/" + input.name).c_str(), Paste, input)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace kw
