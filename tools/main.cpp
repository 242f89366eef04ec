// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// kwadratorium-tool: the game's core from the command line, without a window.
#include <cstdio>
#include <string>

#include "tools/output.h"
#include "tools/tool.h"

namespace {

// Looks the first argument up by exact name in a constant table and hands the arguments after it
// to that entry's function. Answers on standard output end in CloseOutput, so a failed write turns
// even a successful run into exit code 1. A request that fits no entry, or that the command itself
// rejects, gets the whole usage text on standard error and kUsageError.
struct Command {
  const char* name;
  int (*run)(const kw::tool::Args&);
  const char* arguments;
};

constexpr Command kCommands[] = {
    {"generate", kw::tool::Generate,
     "--seed S --clues N [--count G] [--rate] [--format=kwr --out DIR] [--stats]\n"
     "      N: the givens, 24 to 80"},
    {"show", kw::tool::Show, "FILE.kwr"},
    {"solve", kw::tool::Solve, "[FILE]"},
    {"rate", kw::tool::Rate, "[--steps] [FILE]"},
    {"import", kw::tool::Import, "[FILE] OUT.kwr"},
    {"export", kw::tool::Export, "FILE.kwr"},
};

void PrintCommandUsage(std::FILE* out, const Command& c) {
  std::fprintf(out, "  kwadratorium-tool %s %s\n", c.name, c.arguments);
}

void PrintUsage(std::FILE* out) {
  std::fputs("usage:\n", out);
  for (const Command& c : kCommands) PrintCommandUsage(out, c);
  std::fputs("  kwadratorium-tool --help | --version\n", out);
  std::fputs("FILE holds one puzzle, or one a line; none or - reads standard input.\n", out);
}

int Version() {
  kw::tool::PrintF("kwadratorium-tool %s\n", KW_VERSION);
  return kw::tool::CloseOutput() ? 0 : 1;
}

int Usage() {
  PrintUsage(stderr);
  return kw::tool::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string name = argv[1];
  // With a further argument, neither option matches here; the name then finds no command below and
  // ends in the usage error.
  if (argc == 2 && name == "--version") return Version();
  if (argc == 2 && name == "--help") {
    PrintUsage(stdout);
    return kw::tool::CloseOutput() ? 0 : 1;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    // The same answer as the program's own --version: a script asks whichever it meets.
    if (argc == 3 && std::string(argv[2]) == "--version") return Version();
    if (argc == 3 && std::string(argv[2]) == "--help") {
      std::fputs("usage:\n", stdout);
      PrintCommandUsage(stdout, c);
      return kw::tool::CloseOutput() ? 0 : 1;
    }
    // For "rate --steps list.txt" the command gets {"--steps", "list.txt"}.
    const int code = c.run(kw::tool::Args(argv + 2, argv + argc));
    if (code == kw::tool::kUsageError) return Usage();
    // A failed write outranks the command's own code, even one that is not 0.
    return kw::tool::CloseOutput() ? code : 1;
  }
  return Usage();
}
