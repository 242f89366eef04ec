// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The subcommands of kwadratorium-tool. Each gets the arguments after its name and returns the
// exit code, or kUsageError when the arguments do not fit, for which main prints the usage text.
#include <string>
#include <vector>

#include "storage/saved_game.h"

namespace kw::tool {

constexpr int kUsageError = 2;

using Args = std::vector<std::string>;

int Generate(const Args& args);
int Show(const Args& args);
int Solve(const Args& args);
int Rate(const Args& args);
int Import(const Args& args);
int Export(const Args& args);

// Loads or saves the game file as the game does. When that fails, says so on standard error with
// the program's name, the file's and the game's own message (and the system's reason where there
// is one), and gives the exit code 1; otherwise 0.
int LoadFile(GameState& g, const std::string& path);
int SaveFile(const GameState& g, const std::string& path);

}  // namespace kw::tool
