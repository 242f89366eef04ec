// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Boards the play and paint benchmarks share: one generated puzzle, fresh, part-way played and
// solved, always the same for the same seed.
#include <cstdint>

#include "aids/duplicates.h"
#include "generator/new_game.h"
#include "model/game_state.h"

namespace kw::bench {

constexpr uint32_t kBoardSeed = 20240601;
constexpr int32_t kBoardClues = 36;

// A new game as the program starts one: the first history node recorded, the clock at zero.
inline GameState FreshGame() {
  GameState g;
  SeedRandom(g.random, kBoardSeed);
  g.settings.clueCount = kBoardClues;
  NewGame(g);
  ResetPadMarks(g);
  return g;
}

// A digit placed in the Cell's row other than its own, so entering it there clashes.
inline int ClashingDigit(const GameState& g, int index) {
  const int row = RowOf(index);
  for (int col = 0; col < 9; ++col) {
    const int digit = DigitOf(CellAt(g, col, row).code);
    if (digit != 0 && digit != g.solution[index]) return digit;
  }
  return g.solution[index] % 9 + 1;
}

// Part-way through a game: of the open Cells a third holds the right digit, a third is a pencil
// cell with the right candidate and two wrong ones, a third is still empty, and every seventh
// holds a digit that clashes in its row. Duplicate flags are set as the last repaint left them.
inline GameState MidGame() {
  GameState g = FreshGame();
  int open = 0;
  for (int i = 0; i < 81; ++i) {
    Cell& cell = g.board[i];
    if (cell.code != kEmpty) continue;
    const int right = g.solution[i];
    if (open % 7 == 6) {
      SetCode(cell, static_cast<uint8_t>(ClashingDigit(g, i) + kEnteredBase));
    } else if (open % 3 == 0) {
      SetCode(cell, static_cast<uint8_t>(right + kEnteredBase));
    } else if (open % 3 == 1) {
      SetCode(cell, kPencil);
      cell.marks[right - 1] = 1;
      cell.marks[right % 9] = 1;
      cell.marks[(right + 4) % 9] = 1;
    }
    ++open;
  }
  MarkDuplicates(g);
  return g;
}

// Every open Cell entered with its right digit and the game ended, as the finishing sweep sees it.
inline GameState SolvedGame() {
  GameState g = FreshGame();
  for (int i = 0; i < 81; ++i) {
    if (g.board[i].code == kEmpty)
      SetCode(g.board[i], static_cast<uint8_t>(g.solution[i] + kEnteredBase));
  }
  g.solvedFlag = 1;
  return g;
}

}  // namespace kw::bench
