// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "tools/puzzle_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/settings.h"

namespace kw::tool {

namespace {

// 800,000 puzzles on lines of their own.
constexpr size_t kInputLimit = size_t{64} << 20;

}  // namespace

std::optional<std::string> ReadInput(const std::string& path) {
  const bool standard = path == "-";
  std::FILE* file = standard ? stdin : std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(stderr, "kwadratorium-tool: %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= kInputLimit) {
    text.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  if (!standard) std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "kwadratorium-tool: %s: %s\n", path.c_str(), std::strerror(error));
    return std::nullopt;
  }
  if (text.size() > kInputLimit) {
    std::fprintf(stderr, "kwadratorium-tool: %s: more than %zu MiB\n", path.c_str(),
                 kInputLimit >> 20);
    return std::nullopt;
  }
  return text;
}

std::string RefusalLine(const PuzzleRead& read) {
  const std::string why = ProblemText(read, kLanguageEnglish);
  switch (read.problem) {
    case PuzzleProblem::kNoSolution:
    case PuzzleProblem::kSeveralSolutions:
      return why;
    case PuzzleProblem::kDuplicateInRow:
    case PuzzleProblem::kDuplicateInColumn:
    case PuzzleProblem::kDuplicateInBox:
      return ProblemText({PuzzleProblem::kNoSolution}, kLanguageEnglish) + ": " + why;
    default:
      return read.problem == PuzzleProblem::kCellCount && read.count == 0 ? "not a Sudoku"
                                                                          : "not a Sudoku: " + why;
  }
}

int ExitCodeOf(const PuzzleRead& read) {
  if (read.problem == PuzzleProblem::kNone) return 0;
  if (read.problem == PuzzleProblem::kSeveralSolutions) return kSeveralSolutions;
  return read.problem < PuzzleProblem::kDuplicateInRow ? 1 : kNoSolution;
}

}  // namespace kw::tool
