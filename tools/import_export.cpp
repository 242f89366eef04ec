// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// import: a puzzle as text to a saved game the game loads; export: a saved game's givens as text.
#include <cstdio>

#include "model/game_state.h"
#include "model/settings.h"
#include "tools/output.h"
#include "tools/puzzle_input.h"

namespace kw::tool {

int Import(const Args& args) {
  if (args.empty() || args.size() > 2) return kUsageError;
  const std::optional<std::string> input = ReadInput(args.size() == 2 ? args[0] : "-");
  if (!input) return 1;
  const PuzzleRead read = ReadPuzzle(*input);
  if (read.problem != PuzzleProblem::kNone) {
    std::fprintf(stderr, "kwadratorium-tool: %s\n", RefusalLine(read).c_str());
    return ExitCodeOf(read);
  }
  GameState g;
  ApplySavedGame(g, SavedGameOf(read));
  const FileResult result = SaveGameFile(g, args.back());
  return result == FileResult::kOk ? 0 : FileFailure(result);
}

int Export(const Args& args) {
  if (args.size() != 1) return kUsageError;
  GameState g;
  const FileResult result = LoadGameFile(g, args[0]);
  if (result != FileResult::kOk) return FileFailure(result);
  Print(PuzzleLine(GivensOf(g)) + '\n');
  return 0;
}

}  // namespace kw::tool
