// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// News of a change the player did not make on the selected Cell by hand: a new board, an undo or
// redo, an aid, an option. A screen reader tells it once; the words are the user interface's.
#include <cstdint>

#include "model/cell.h"

namespace kw {

constexpr int32_t kNewsNone = 0;
constexpr int32_t kNewsNewGame = 1;
constexpr int32_t kNewsGameLoaded = 2;
constexpr int32_t kNewsUndo = 3;
constexpr int32_t kNewsRedo = 4;
constexpr int32_t kNewsCommand = 5;       // a command of the Extras menu: an aid or an option
constexpr int32_t kNewsPuzzlePasted = 6;  // a puzzle from the clipboard became the game
constexpr int32_t kNewsPuzzleCopied = 7;

struct News {
  int32_t what = kNewsNone;
  int32_t command = 0;       // for kNewsCommand
  int32_t cells = 0;         // how many Cells the change changed
  int32_t col = 0, row = 0;  // the one Cell, when it changed one
  Cell cell;                 // and what it holds since
  int32_t language = 0;      // told in the language of its time, so a new language tells no more
  int32_t count = 0;         // news told so far: the same news twice is told twice
  // Where the selection was and what its Cell held when told: until either changes, the news is
  // the latest word on the selected Cell.
  int32_t atCol = 0, atRow = 0;
  Cell selected;
  bool expired = false;  // one of them changed since
  bool operator==(const News&) const = default;
};

// The same digit or the same candidates, whether a duplicate is marked on them or not.
inline bool SameContent(const Cell& a, const Cell& b) {
  if (Unflagged(a.code) != Unflagged(b.code)) return false;
  for (int k = 0; k < 9; ++k)
    if ((a.marks[k] != 0) != (b.marks[k] != 0)) return false;
  return true;
}

}  // namespace kw
