// generate: seeds the random source once and makes puzzles one after another, as the game does,
// one line each: the givens row by row (0 for an empty Cell), the solution in the same order and
// the number of candidates built for it. --stats adds figures on standard error.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "generator/new_game.h"
#include "generator/random.h"
#include "model/game_state.h"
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
};

std::optional<Options> Parse(const Args& args) {
  Options o;
  bool haveSeed = false, haveClues = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--stats") {
      o.stats = true;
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
      // The clue counts the settings accept.
      const auto v = Number(value, 24, 80);
      if (!v) return std::nullopt;
      o.clues = static_cast<int32_t>(*v);
      haveClues = true;
    } else if (a == "--count") {
      const auto v = Number(value, 1, INT32_MAX);
      if (!v) return std::nullopt;
      o.count = *v;
    } else {
      return std::nullopt;
    }
  }
  if (!haveSeed || !haveClues) return std::nullopt;
  return o;
}

void PrintPuzzle(const GameState& g, int64_t candidates) {
  char line[81 + 1 + 81 + 1];
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      line[r * 9 + c] = static_cast<char>('0' + CellAt(g, c, r).code);
      line[82 + r * 9 + c] = static_cast<char>('0' + g.solution[CellIndex(c, r)]);
    }
  }
  line[81] = ' ';
  line[163] = ' ';
  std::fwrite(line, 1, sizeof line, stdout);
  std::printf("%lld\n", static_cast<long long>(candidates));
}

void PrintStats(const std::vector<double>& seconds, const NewGameStats& total, int32_t clues,
                int64_t raised) {
  std::vector<double> ms(seconds.size());
  std::transform(seconds.begin(), seconds.end(), ms.begin(), [](double s) { return s * 1e3; });
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double s : seconds) sum += s;
  const size_t n = ms.size();
  const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  const double p99 = ms[std::max<size_t>(1, (n * 99 + 99) / 100) - 1];
  const double rejected = static_cast<double>(total.twoSolutions + total.stepCap);
  auto share = [rejected](int64_t part) { return rejected > 0 ? 100.0 * part / rejected : 0.0; };

  std::fprintf(stderr, "puzzles: %zu at %d clues, candidates: %lld, acceptance rate: %.3f%%\n", n,
               clues, static_cast<long long>(total.candidates),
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
               sum > 0 ? static_cast<double>(total.candidates) / sum : 0.0);
  std::fprintf(stderr, "time per new game: median %.3f ms, p99 %.3f ms, max %.3f ms\n", median, p99,
               ms.back());
}

}  // namespace

int Generate(const Args& args) {
  const std::optional<Options> o = Parse(args);
  if (!o) return kUsageError;

  GameState g;
  g.settings.clueCount = o->clues;
  SeedRandom(g.random, o->seed);
  std::vector<double> seconds;
  NewGameStats total;
  int64_t raised = 0;
  for (int64_t i = 0; i < o->count; ++i) {
    NewGameStats s;
    const auto start = std::chrono::steady_clock::now();
    NewGame(g, &s);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    total.candidates += s.candidates;
    total.twoSolutions += s.twoSolutions;
    total.tradedDigits += s.tradedDigits;
    total.stepCap += s.stepCap;
    raised += s.acceptedClues != o->clues;
    PrintPuzzle(g, s.candidates);
  }
  std::fflush(stdout);
  if (o->stats) PrintStats(seconds, total, o->clues, raised);
  return 0;
}

}  // namespace kw::tool
