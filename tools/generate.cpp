// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// generate: seeds the random source once and makes puzzles one after another, as the game does,
// one line each: the givens row by row (0 for an empty Cell), the solution in the same order and
// the number of candidates built for it. --rate adds the class a person's solving path gives it,
// --format=kwr writes each as a saved game into a folder instead, --stats adds figures on standard
// error.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "generator/new_game.h"
#include "model/game_state.h"
#include "model/random.h"
#include "puzzles/rating.h"
#include "storage/puzzle_text.h"
#include "storage/settings_store.h"
#include "tools/output.h"
#include "tools/tool.h"

namespace kw::tool {
namespace {

// A whole argument as a number in [low, high], or nothing.
std::optional<int64_t> Number(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

struct Options {
  uint32_t seed = 0;
  int32_t clues = 0;
  int64_t count = 1;
  bool stats = false;
  bool rate = false;
  std::optional<std::string> folder;  // --format=kwr: where the saved games go
};

std::optional<Options> Parse(const Args& args) {
  Options o;
  bool haveSeed = false, haveClues = false, kwr = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--stats" || a == "--rate" || a == "--format=kwr" || a == "--format=line") {
      o.stats |= a == "--stats";
      o.rate |= a == "--rate";
      kwr = a == "--format=kwr" || (kwr && a != "--format=line");
      continue;
    }
    if (i + 1 == args.size()) return std::nullopt;
    const std::string& value = args[++i];
    if (a == "--seed") {
      const auto v = Number(value, 0, UINT32_MAX);
      if (!v) return std::nullopt;
      o.seed = static_cast<uint32_t>(*v);
      haveSeed = true;
    } else if (a == "--clues") {
      const auto v = Number(value, kFewestClues, kMostClues);
      if (!v) return std::nullopt;
      o.clues = static_cast<int32_t>(*v);
      haveClues = true;
    } else if (a == "--out") {
      o.folder = value;
    } else if (a == "--count") {
      const auto v = Number(value, 1, INT32_MAX);
      if (!v) return std::nullopt;
      o.count = *v;
    } else {
      return std::nullopt;
    }
  }
  // A folder goes with saved games only, and saved games need one.
  if (!haveSeed || !haveClues || kwr != o.folder.has_value()) return std::nullopt;
  return o;
}

// The class of the game just made, after a blank; empty without --rate.
std::string ClassText(const GameState& g, bool rate) {
  if (!rate) return {};
  Digits solution;
  for (int s = 0; s < 81; ++s) solution[s] = g.solution[CellIndex(s % 9, s / 9)];
  return std::string(" ") + NameOf(RatePuzzle(GivensOf(g), solution).puzzleClass);
}

// False once the output cannot be written.
bool PrintPuzzle(const GameState& g, int64_t candidates, bool rate) {
  char line[81 + 1 + 81 + 1];
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      line[r * 9 + c] = static_cast<char>('0' + CellAt(g, c, r).code);
      line[82 + r * 9 + c] = static_cast<char>('0' + g.solution[CellIndex(c, r)]);
    }
  }
  line[81] = ' ';
  line[163] = ' ';
  return Print(std::string_view(line, sizeof line)) &&
         PrintF("%lld%s\n", static_cast<long long>(candidates), ClassText(g, rate).c_str());
}

// Writes the game as a saved game in the folder and names the file on the output; false, after a
// message, when either fails.
bool SavePuzzle(const GameState& g, const std::string& folder, int64_t number, bool rate) {
  const std::string path = folder + "/puzzle-" + std::to_string(number) + ".kwr";
  if (SaveFile(g, path) != 0) return false;
  return Print(path + ClassText(g, rate) + '\n');
}

// Times per game in logarithmic bins 1% wide, so memory stays the same for any count; the
// percentiles read from it are within 1% of the exact ones, the sum and the maximum are exact.
struct GameTimes {
  static constexpr double kLow = 1e-7;  // seconds; faster games share the first bin
  static constexpr double kStep = 1.01;
  std::vector<int64_t> bins = std::vector<int64_t>(2500);  // up to about 6,000 s
  int64_t count = 0;
  double sum = 0, max = 0;

  void Add(double seconds) {
    const double bin = seconds > kLow ? std::log(seconds / kLow) / std::log(kStep) : 0;
    ++bins[std::min(bins.size() - 1, static_cast<size_t>(bin))];
    ++count;
    sum += seconds;
    max = std::max(max, seconds);
  }
  // The time of the game at this rank (1 for the fastest), as the middle of its bin.
  double AtRank(int64_t rank) const {
    int64_t seen = 0;
    for (size_t i = 0; i < bins.size(); ++i) {
      seen += bins[i];
      if (seen >= rank) return std::min(max, kLow * std::pow(kStep, static_cast<double>(i) + 0.5));
    }
    return max;
  }
};

void PrintStats(const GameTimes& times, const NewGameStats& total, int32_t clues, int64_t raised) {
  const int64_t n = times.count;
  const double median = times.AtRank((n + 1) / 2) * 1e3;
  const double p99 = times.AtRank(std::max<int64_t>(1, (n * 99 + 99) / 100)) * 1e3;
  const double rejected = static_cast<double>(total.twoSolutions + total.stepCap);
  auto share = [rejected](int64_t part) { return rejected > 0 ? 100.0 * part / rejected : 0.0; };

  std::fprintf(stderr, "puzzles: %lld at %d clues, candidates: %lld, acceptance rate: %.3f%%\n",
               static_cast<long long>(n), clues, static_cast<long long>(total.candidates),
               100.0 * static_cast<double>(n) / static_cast<double>(total.candidates));
  std::fprintf(stderr,
               "rejected: %lld with two solutions (%.1f%%; %lld of them shown by two digits "
               "trading places, without a search), %lld at the step cap (%.1f%%)\n",
               static_cast<long long>(total.twoSolutions), share(total.twoSolutions),
               static_cast<long long>(total.tradedDigits), static_cast<long long>(total.stepCap),
               share(total.stepCap));
  if (raised > 0) {
    std::fprintf(stderr, "accepted with more givens than asked for: %lld puzzles\n",
                 static_cast<long long>(raised));
  }
  std::fprintf(stderr, "candidates per second: %.0f\n",
               times.sum > 0 ? static_cast<double>(total.candidates) / times.sum : 0.0);
  std::fprintf(stderr, "time per new game: median %.3f ms, p99 %.3f ms, max %.3f ms\n", median, p99,
               times.max * 1e3);
}

}  // namespace

int Generate(const Args& args) {
  const std::optional<Options> o = Parse(args);
  if (!o) return kUsageError;

  GameState g;
  g.settings.clueCount = o->clues;
  SeedRandom(g.random, o->seed);
  GameTimes times;
  NewGameStats total;
  int64_t raised = 0;
  for (int64_t i = 0; i < o->count; ++i) {
    NewGameStats s;
    const auto start = std::chrono::steady_clock::now();
    NewGame(g, &s);
    times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    total.candidates += s.candidates;
    total.twoSolutions += s.twoSolutions;
    total.tradedDigits += s.tradedDigits;
    total.stepCap += s.stepCap;
    raised += s.acceptedClues != o->clues;
    // Once the output fails, nothing more is made: main reports the failure.
    const bool written = o->folder ? SavePuzzle(g, *o->folder, i + 1, o->rate)
                                   : PrintPuzzle(g, s.candidates, o->rate);
    if (!written) return 1;
  }
  if (o->stats) PrintStats(times, total, o->clues, raised);
  return 0;
}

}  // namespace kw::tool
