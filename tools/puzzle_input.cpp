// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "tools/puzzle_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/settings.h"

namespace kw::tool {

namespace {

// 800,000 puzzles on lines of their own.
constexpr size_t kInputLimit = size_t{64} << 20;

// An input read twice, first to learn how it splits, then for its puzzles: a file as it stands,
// anything else (a pipe, a terminal) copied into a temporary file while it comes.
struct Input {
  std::string path;
  std::FILE* file = nullptr;
  long start = 0;  // where standard input stood in its file
};

void Complain(const std::string& path, int error) {
  std::fprintf(stderr, "kwadratorium-tool: %s: %s\n", path.c_str(), std::strerror(error));
}

void Close(Input& input) {
  if (input.file && input.file != stdin) std::fclose(input.file);
  input.file = nullptr;
}

bool TooLarge(const Input& input) {
  std::fprintf(stderr, "kwadratorium-tool: %s: more than %zu MiB\n", input.path.c_str(),
               kInputLimit >> 20);
  return false;
}

bool Rewind(Input& input) {
  std::clearerr(input.file);
  if (std::fseek(input.file, input.start, SEEK_SET) == 0) return true;
  Complain(input.path, errno);
  return false;
}

// A copy of what cannot be read twice, bounded by the limit.
bool Copied(Input& input) {
  const std::string copyName =
      "a temporary copy of " + (input.path == "-" ? std::string("standard input") : input.path);
  std::FILE* copy = std::tmpfile();
  if (!copy) {
    Complain(copyName, errno);
    return false;
  }
  char buffer[65536];
  size_t got, total = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, input.file)) > 0) {
    total += got;
    if (total > kInputLimit) {
      std::fclose(copy);
      return TooLarge(input);
    }
    if (std::fwrite(buffer, 1, got, copy) != got) {
      Complain(copyName, errno);
      std::fclose(copy);
      return false;
    }
  }
  if (std::ferror(input.file)) {
    Complain(input.path, errno);
    std::fclose(copy);
    return false;
  }
  Close(input);
  input.file = copy;
  input.start = 0;
  return Rewind(input);
}

std::optional<Input> Open(const std::string& path) {
  Input input{.path = path};
  input.file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (!input.file) {
    Complain(path, errno);
    return std::nullopt;
  }
  struct stat status;
  const bool regular = fstat(fileno(input.file), &status) == 0 && S_ISREG(status.st_mode);
  input.start = regular ? std::ftell(input.file) : 0;
  if ((regular && input.start >= 0) || Copied(input)) return input;
  Close(input);
  return std::nullopt;
}

// Calls each(kept, scan, line) for every line from where the input stands, line counted from 1
// as an editor counts them. kept holds the line's first characters, one more than a puzzle text
// may have, so that a longer one is refused as too long. False after a message on standard error
// when the input cannot be read or outgrows the limit.
template <typename Each>
bool ForEachLine(Input& input, Each each) {
  char buffer[65536];
  std::string kept;
  LineScan scan;
  size_t got, total = 0;
  int line = 1;
  bool afterReturn = false;  // the line before ended with "\r": a "\n" now only ends the pair
  while ((got = std::fread(buffer, 1, sizeof buffer, input.file)) > 0) {
    total += got;
    if (total > kInputLimit) return TooLarge(input);
    std::string_view chunk(buffer, got);
    while (!chunk.empty()) {
      const size_t end = chunk.find_first_of("\r\n");
      const std::string_view piece = chunk.substr(0, end);
      ScanLine(scan, piece);
      if (kept.size() <= kPuzzleTextLimit)
        kept.append(piece.substr(0, kPuzzleTextLimit + 1 - kept.size()));
      if (end == std::string_view::npos) break;
      const bool pair = afterReturn && scan.length == 0 && chunk[end] == '\n';
      afterReturn = chunk[end] == '\r';
      if (!pair) each(std::string_view(kept), scan, line++);
      kept.clear();
      scan = {};
      chunk.remove_prefix(end + 1);
    }
  }
  if (std::ferror(input.file)) {
    Complain(input.path, errno);
    return false;
  }
  each(std::string_view(kept), scan, line);
  return true;
}

// The first characters of the input, one more than a puzzle text may have.
std::optional<std::string> Head(Input& input) {
  std::string head(kPuzzleTextLimit + 1, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), input.file));
  if (!std::ferror(input.file)) return head;
  Complain(input.path, errno);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadInput(const std::string& path) {
  std::optional<Input> input = Open(path);
  if (!input) return std::nullopt;
  // Read through once for the limit and the reader's errors, as for a list.
  const bool read = ForEachLine(*input, [](std::string_view, const LineScan&, int) {});
  std::optional<std::string> head = read && Rewind(*input) ? Head(*input) : std::nullopt;
  Close(*input);
  return head;
}

int ForEachPuzzle(const Args& rest, const std::function<int(const PuzzleRead&)>& play) {
  if (rest.size() > 1) return kUsageError;
  std::optional<Input> input = Open(rest.empty() ? "-" : rest[0]);
  if (!input) return 1;
  int ownLines = 0;
  bool read = ForEachLine(*input, [&ownLines](std::string_view, const LineScan& scan, int) {
    ownLines += PlaceOf(scan) == LinePlace::kOwnPuzzle;
  });
  read = read && Rewind(*input);
  int code = 0;
  const auto run = [&code, &play](const PuzzleRead& puzzle) {
    const int got = play(puzzle);
    if (code == 0) code = got;
  };
  if (read && IsPuzzleList(ownLines)) {
    read = ForEachLine(*input, [&run](std::string_view kept, const LineScan& scan, int line) {
      if (PlaceOf(scan) == LinePlace::kLeftOut) return;
      PuzzleRead puzzle = ReadPuzzle(kept);
      // Each line is read alone: the line a problem names is the list's.
      if (puzzle.problem == PuzzleProblem::kStrayCharacter ||
          puzzle.problem == PuzzleProblem::kTextInGrid ||
          puzzle.problem == PuzzleProblem::kLineCells)
        puzzle.where += line - 1;
      run(puzzle);
    });
  } else if (read) {
    const std::optional<std::string> head = Head(*input);
    if (head) run(ReadPuzzle(*head));
    read = head.has_value();
  }
  Close(*input);
  return read ? code : 1;
}

// Expects a read with a problem; kNone would fall into the default case.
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
      // A text without a single cell gets the bare refusal, as a count of 0 would explain nothing.
      return read.problem == PuzzleProblem::kCellCount && read.count == 0 ? "not a Sudoku"
                                                                          : "not a Sudoku: " + why;
  }
}

int ExitCodeOf(const PuzzleRead& read) {
  if (read.problem == PuzzleProblem::kNone) return 0;
  if (read.problem == PuzzleProblem::kSeveralSolutions) return kSeveralSolutions;
  // Rests on the order of PuzzleProblem: what is declared before kDuplicateInRow is no Sudoku (1),
  // the rest has no solution (3). The place of a new problem in the enum decides its code.
  return read.problem < PuzzleProblem::kDuplicateInRow ? 1 : kNoSolution;
}

}  // namespace kw::tool
