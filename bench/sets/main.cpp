// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Times the outside-puzzle solver and the rater against their peers on whole puzzle sets, in one
// process and one run, so every figure of a table comes from the same machine state. Each solver
// answers the same question: the number of solutions up to two (a unique check); the raters solve
// and rate. Two timings per solver: cold, each puzzle once, in turn, the way a batch runs; hot,
// each puzzle five times in a row and the best taken. Medians and means, in microseconds.
//   kw_bench_sets [--tdoku NAME=LIBRARY.so]... [--no-qqwing] [--max N] NAME=FILE...
// --max keeps the first N puzzles of each set (the large sets take long with qqwing).
// A tdoku library (built from its own source by bench/peers.sh) is loaded at run time; without
// one, or without qqwing's library at build time, those columns are left out.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "puzzles/puzzle_solver.h"
#include "puzzles/rating.h"

#ifdef KW_WITH_QQWING
#include <qqwing.hpp>
#endif

namespace {

using kw::Digits;

struct Puzzle {
  Digits givens;
  char text[82];  // '.' for an empty square
};

std::vector<Puzzle> Read(const char* path, size_t most) {
  std::vector<Puzzle> puzzles;
  std::ifstream in(path);
  std::string line;
  while (puzzles.size() < most && std::getline(in, line)) {
    if (line.size() < 81 || line[0] == '#') continue;
    Puzzle p{};
    for (int s = 0; s < 81; ++s) {
      const char c = line[s];
      p.givens[s] = c >= '1' && c <= '9' ? static_cast<uint8_t>(c - '0') : 0;
      p.text[s] = p.givens[s] == 0 ? '.' : c;
    }
    puzzles.push_back(p);
  }
  return puzzles;
}

using Run = std::function<int(const Puzzle&)>;

double Now() {
  return std::chrono::duration<double, std::micro>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Figures {
  double median, mean;
};

Figures Of(std::vector<double> times) {
  double sum = 0;
  for (const double t : times) sum += t;
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return {times[times.size() / 2], sum / static_cast<double>(times.size())};
}

volatile int sink;

void Row(const char* set, const char* solver, const std::vector<Puzzle>& puzzles, const Run& run) {
  std::vector<double> cold, hot;
  for (const Puzzle& p : puzzles) {
    const double start = Now();
    sink = run(p);
    cold.push_back(Now() - start);
  }
  for (const Puzzle& p : puzzles) {
    double best = 1e18;
    for (int k = 0; k < 5; ++k) {
      const double start = Now();
      sink = run(p);
      best = std::min(best, Now() - start);
    }
    hot.push_back(best);
  }
  const Figures c = Of(cold), h = Of(hot);
  double worst = 0;
  for (const double t : cold) worst = std::max(worst, t);
  std::printf("| %s | %s | %.2f | %.2f | %.2f | %.2f | %.1f |\n", set, solver, c.median, c.mean,
              h.median, h.mean, worst);
  std::fflush(stdout);
}

using TdokuSolve = size_t (*)(const char*, size_t, uint32_t, char*, size_t*);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, TdokuSolve>> tdokus;
  std::vector<std::pair<std::string, std::string>> sets;
  bool qqwing = true;
  size_t most = static_cast<size_t>(-1);
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--no-qqwing") {
      qqwing = false;
    } else if (arg == "--max" && a + 1 < argc) {
      most = std::stoul(argv[++a]);
    } else if (arg == "--tdoku" && a + 1 < argc) {
      const std::string nameAndPath = argv[++a];
      const size_t eq = nameAndPath.find('=');
      void* lib = dlopen(nameAndPath.substr(eq + 1).c_str(), RTLD_NOW | RTLD_LOCAL);
      void* fn = lib ? dlsym(lib, "TdokuSolverDpllTriadSimd") : nullptr;
      if (fn == nullptr) {
        std::fprintf(stderr, "cannot load %s\n", nameAndPath.c_str());
        return 2;
      }
      tdokus.emplace_back(nameAndPath.substr(0, eq), reinterpret_cast<TdokuSolve>(fn));
    } else {
      const size_t eq = arg.find('=');
      if (eq == std::string::npos) {
        std::fprintf(stderr, "usage: kw_bench_sets [--tdoku NAME=LIB]... NAME=FILE...\n");
        return 2;
      }
      sets.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
    }
  }
  std::printf("| set | solver | cold median | cold mean | hot median | hot mean | cold worst |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const auto& [name, path] : sets) {
    const std::vector<Puzzle> puzzles = Read(path.c_str(), most);
    if (puzzles.empty()) continue;
    const std::string label = name + " (" + std::to_string(puzzles.size()) + ")";
    const char* set = label.c_str();
    Row(set, "kwadratorium solve", puzzles, [](const Puzzle& p) {
      Digits solution;
      return kw::SolvePuzzle(p.givens, solution);
    });
    for (const auto& [tname, solve] : tdokus) {
      const std::string who = "tdoku " + tname;
      Row(set, who.c_str(), puzzles, [solve = solve](const Puzzle& p) {
        size_t guesses;
        char solution[81];
        return static_cast<int>(solve(p.text, 2, 0, solution, &guesses));
      });
    }
#ifdef KW_WITH_QQWING
    qqwing::SudokuBoard board;
    if (qqwing) {
      Row(set, "qqwing count (up to 2)", puzzles, [&board](const Puzzle& p) {
        int cells[81];
        for (int s = 0; s < 81; ++s) cells[s] = p.givens[s];
        board.setRecordHistory(false);
        board.setPuzzle(cells);
        return board.countSolutionsLimited();
      });
    }
#endif
    Row(set, "kwadratorium rate", puzzles, [](const Puzzle& p) {
      Digits solution;
      if (kw::SolvePuzzle(p.givens, solution) != 1) return 0;
      return static_cast<int>(kw::RatePuzzle(p.givens, solution).puzzleClass);
    });
#ifdef KW_WITH_QQWING
    if (qqwing) {
      Row(set, "qqwing solve --stats", puzzles, [&board](const Puzzle& p) {
        int cells[81];
        for (int s = 0; s < 81; ++s) cells[s] = p.givens[s];
        board.setRecordHistory(true);
        board.setPuzzle(cells);
        board.solve();
        return static_cast<int>(board.getDifficulty());
      });
    }
#endif
    (void)qqwing;
  }
}
