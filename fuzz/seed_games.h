// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The games behind the seed corpus in fuzz/corpus: every kind of Cell and a few selections, on a
// valid solution grid, so that every seed is a file the reader accepts.
#include <string>
#include <vector>

#include "model/game_state.h"

namespace kw::fuzz {

struct SeedGame {
  std::string name;
  GameState game;
};

inline std::vector<SeedGame> SeedGames() {
  GameState base;
  for (int i = 0; i < 81; ++i) {
    const int c = ColOf(i), r = RowOf(i);
    base.solution[i] = static_cast<uint8_t>((r * 3 + r / 3 + c) % 9 + 1);
  }
  std::vector<SeedGame> seeds;
  seeds.reserve(5);  // the references that add() hands out stay valid
  auto add = [&](const std::string& name) -> GameState& {
    seeds.push_back({name, base});
    return seeds.back().game;
  };

  add("empty");

  GameState& puzzle = add("puzzle");
  for (int i = 0; i < 81; i += 3) SetCode(puzzle.board[i], puzzle.solution[i]);
  puzzle.selection = Selection{0, 1, 4, 4};

  GameState& pencil = add("pencil");
  for (int i = 0; i < 81; ++i) {
    if (i % 4 == 0) SetCode(pencil.board[i], pencil.solution[i]);
    if (i % 4 == 1) pencil.board[i] = Cell{kPencil, {1, 0, 2, 0, 1, 0, 0, 1, 1}};
    if (i % 4 == 2) pencil.board[i] = Cell{kPencil, {}};
    if (i % 4 == 3) SetCode(pencil.board[i], static_cast<uint8_t>(kEnteredBase + i % 9 + 1));
  }
  pencil.selection = Selection{3, 7, 3, 7};

  GameState& flagged = add("flagged");
  for (int i = 0; i < 81; ++i) {
    const uint8_t base = i % 2 ? kFlaggedBase : kEnteredBase;
    SetCode(flagged.board[i], static_cast<uint8_t>(base + RowOf(i) + 1));
  }
  flagged.selection = Selection{8, 8, 0, 0};

  GameState& solved = add("solved");
  for (int i = 0; i < 81; ++i) {
    const uint8_t d = solved.solution[i];
    SetCode(solved.board[i], i % 3 ? d : static_cast<uint8_t>(kEnteredBase + d));
  }
  solved.selection = Selection{8, 0, 8, 0};
  solved.solvedFlag = 1;
  return seeds;
}

}  // namespace kw::fuzz
