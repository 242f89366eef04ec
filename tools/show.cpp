// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// kwadratorium-tool show FILE: a saved game as the game itself reads it.
#include <cstdio>
#include <string>

#include "model/game_state.h"
#include "resources/strings.h"
#include "storage/saved_game.h"
#include "tools/output.h"
#include "tools/tool.h"

namespace kw::tool {

namespace {

// Givens as their digit, entered digits with a plus, pencil cells as their candidates in braces.
std::string CellText(const Cell& cell) {
  if (IsGiven(cell.code)) return std::to_string(cell.code);
  if (cell.code == kEmpty) return ".";
  // Built from its two characters: g++ 12 at -O3 warns falsely on "+" + std::string.
  if (cell.code != kPencil) return {'+', static_cast<char>('0' + DigitOf(cell.code))};
  std::string text = "{";
  for (int k = 0; k < 9; ++k) {
    if (cell.marks[k] != 0) text += static_cast<char>('1' + k);
  }
  return text + "}";
}

}  // namespace

int Show(const Args& args) {
  if (args.size() != 1) return kUsageError;
  GameState g;
  if (const int code = LoadFile(g, args[0]); code != 0) return code;
  // Whether the output was written is checked once, when it is closed.
  Print("Board (5 given, +5 entered, {25} candidates, . empty):\n");
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      PrintF(col < 8 ? "%-12s" : "%s\n", CellText(CellAt(g, col, row)).c_str());
    }
  }
  Print("Solution:\n");
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) PrintF("%d", g.solution[CellIndex(col, row)]);
    Print("\n");
  }
  PrintF("Selection: column %d, row %d\n", g.selection.col, g.selection.row);
  return 0;
}

}  // namespace kw::tool
