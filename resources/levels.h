// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The four levels of the New menu: the command that starts one, the givens it keeps, its label.
#include <array>

#include "resources/ids.h"

namespace kw {

struct Level {
  int command;
  int clueCount;
  const char* german;
  const char* english;
};

constexpr std::array<Level, 4> kLevels = {{
    {kCmdEasy, 48, "Leicht", "Easy"},
    {kCmdMedium, 42, "Mittel", "Medium"},
    {kCmdHard, 36, "Schwer", "Hard"},
    {kCmdExpert, 30, "Experte", "Expert"},
}};

constexpr const Level* LevelOfCommand(int command) {
  for (const Level& level : kLevels) {
    if (level.command == command) return &level;
  }
  return nullptr;
}

constexpr const Level* LevelOfClues(int clueCount) {
  for (const Level& level : kLevels) {
    if (level.clueCount == clueCount) return &level;
  }
  return nullptr;
}

}  // namespace kw
