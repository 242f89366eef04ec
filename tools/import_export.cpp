// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// import: a puzzle as text to a saved game the game loads; export: a saved game's givens as text.
#include <cstdio>
#include <string>

#include "model/game_state.h"
#include "model/settings.h"
#include "tools/output.h"
#include "tools/puzzle_input.h"

namespace kw::tool {

int Import(const Args& args) {
  if (args.empty() || args.size() > 2) return kUsageError;
  const std::string from = args.size() == 2 ? args[0] : "-";
  const std::optional<std::string> input = ReadInput(from);
  if (!input) return 1;
  const PuzzleRead read = ReadPuzzle(*input);
  if (read.problem != PuzzleProblem::kNone) {
    std::fprintf(stderr, "kwadratorium-tool: %s: %s\n",
                 from == "-" ? "standard input" : from.c_str(), RefusalLine(read).c_str());
    return ExitCodeOf(read);
  }
  GameState g;
  ApplySavedGame(g, SavedGameOf(read));
  return SaveFile(g, args.back());
}

int Export(const Args& args) {
  if (args.size() != 1) return kUsageError;
  GameState g;
  if (const int code = LoadFile(g, args[0]); code != 0) return code;
  Print(PuzzleLine(GivensOf(g)) + '\n');
  return 0;
}

}  // namespace kw::tool
