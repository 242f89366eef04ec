// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Puzzles for the tool's commands, from a file or standard input, and what it says of each. The
// input is read in pieces, never held whole: a list of puzzles is taken a line at a time.
#include <functional>
#include <optional>
#include <string>

#include "storage/puzzle_text.h"
#include "tools/tool.h"

namespace kw::tool {

// Exit codes of a puzzle that cannot be played, beside 0, 1 and kUsageError.
constexpr int kNoSolution = 3;
constexpr int kSeveralSolutions = 4;

// The text of a file, or of standard input for "-", as far as a puzzle text may reach and one
// character more (a longer one is refused unread); nullopt after a message on standard error
// when it cannot be read or is larger than anyone's list of puzzles.
std::optional<std::string> ReadInput(const std::string& path);
// The tool's line for a puzzle that cannot be played ("no solution: row 3 has two 7s"), and the
// exit code it stands for: 1 for a text that is no Sudoku, or one of the two above.
std::string RefusalLine(const PuzzleRead& read);
int ExitCodeOf(const PuzzleRead& read);
// Reads the input (the one optional argument left, "-" or nothing for standard input), and runs
// each puzzle in it, as SplitPuzzles splits a text, through play, which prints and returns its
// exit code. The tool's code is the first that is not 0.
int ForEachPuzzle(const Args& rest, const std::function<int(const PuzzleRead&)>& play);

}  // namespace kw::tool
