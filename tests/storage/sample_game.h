// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A game with every kind of Cell, and a readable dump of everything a load may or may not touch.
#include <string>

#include "model/game_state.h"

namespace kw::testing {

inline Cell Pencil(std::initializer_list<int> marks) {
  Cell c{kPencil, {}};
  int k = 0;
  for (int m : marks) c.marks[k++] = static_cast<uint8_t>(m);
  return c;
}

// A valid solution grid; givens, entered and flagged digits, pencil cells with and without marks
// (one of them flagged), empty Cells. Cell 0 is the pencil cell 1 . 2 . . 1 . . . (mark 3
// flagged), Cell 1 a pencil cell without marks.
inline void FillSampleGame(GameState& g) {
  for (int i = 0; i < 81; ++i) {
    const int c = ColOf(i), r = RowOf(i);
    const uint8_t digit = static_cast<uint8_t>((r * 3 + r / 3 + c) % 9 + 1);
    g.solution[i] = digit;
    switch ((c + 2 * r) % 5) {
      case 0:
        SetCode(g.board[i], digit);
        break;
      case 1:
        SetCode(g.board[i], static_cast<uint8_t>(kEnteredBase + digit));
        break;
      case 2:
        SetCode(g.board[i], static_cast<uint8_t>(kFlaggedBase + digit % 9 + 1));
        break;
      case 3:
        g.board[i] = Pencil({0, 1, 0, 0, 2, 0, 0, 1, 1});
        break;
      default:
        SetCode(g.board[i], kEmpty);
        break;
    }
  }
  g.board[0] = Pencil({1, 0, 2, 0, 0, 1, 0, 0, 0});
  g.board[1] = Pencil({});
  g.selection = Selection{6, 3, 2, 2};
}

// The Board as it comes back from a file: duplicate flags are not kept.
inline Board Unflagged(Board board) {
  for (Cell& c : board) {
    if (IsFlagged(c.code)) c.code -= kEnteredBase;
    for (uint8_t& m : c.marks) m = m ? 1 : 0;
  }
  return board;
}

inline std::string DumpBoard(const Board& board) {
  std::string s;
  for (const Cell& c : board) {
    s += std::to_string(c.code);
    if (c.code == kPencil || c.marks != PadFlags{}) {
      s += '[';
      for (uint8_t m : c.marks) s += std::to_string(m);
      s += ']';
    }
    s += ' ';
  }
  return s;
}

// Everything of the game in play, so that "unchanged" can be checked in one comparison.
inline std::string DumpGame(const GameState& g) {
  std::string s = "board " + DumpBoard(g.board) + "\nsolution ";
  for (uint8_t d : g.solution) s += std::to_string(d);
  const Selection& sel = g.selection;
  s += "\nselection " + std::to_string(sel.col) + "," + std::to_string(sel.row) + " prev " +
       std::to_string(sel.prevCol) + "," + std::to_string(sel.prevRow);
  s += "\nclock " + std::to_string(g.clock.hours) + ":" + std::to_string(g.clock.minutes) + ":" +
       std::to_string(g.clock.seconds) + " solved " + std::to_string(g.solvedFlag) + "\npad ";
  for (uint8_t f : g.pad.atSelection) s += std::to_string(f);
  s += "/";
  for (uint8_t f : g.pad.beforeChange) s += std::to_string(f);
  s += "\nsettings " + std::to_string(g.settings.skin) + std::to_string(g.settings.language) +
       std::to_string(g.settings.clueCount) + std::to_string(g.settings.doubleValuesFlag) +
       std::to_string(g.settings.wrongValuesFlag);
  s += "\nhistory current " + std::to_string(g.history.current);
  for (const HistoryNode& n : g.history.nodes) {
    s += "\n  node " + std::to_string(n.col) + "," + std::to_string(n.row) + " " +
         DumpBoard(n.cells);
  }
  return s;
}

// Undo and redo button states as the rules last set them.
struct ButtonRecorder {
  bool undo = true, redo = true;
  void Attach(GameState& g) {
    g.screen.enableUndo = [this](bool on) { undo = on; };
    g.screen.enableRedo = [this](bool on) { redo = on; };
  }
};

// A game in play that a load must replace or leave alone: a History of three nodes with current
// on the middle one, a running clock, pad flags, a solved flag and settings of its own.
inline void FillGameInPlay(GameState& g) {
  for (int i = 0; i < 81; ++i) {
    g.board[i] = Pencil({1, 1, 0, 0, 0, 0, 0, 0, 1});
    g.solution[i] = static_cast<uint8_t>(9 - i % 9);
  }
  ResetHistory(g);
  RecordMove(g, 1, 1);
  SetCode(g.board[5], 13);
  RecordMove(g, 0, 5);
  SetCode(g.board[6], 14);
  RecordMove(g, 0, 6);
  Undo(g);
  g.selection = Selection{7, 8, 1, 0};
  g.clock = GameClock{1, 2, 3};
  g.pad.atSelection = {1, 0, 2, 0, 0, 0, 0, 0, 1};
  g.pad.beforeChange = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  g.solvedFlag = 1;
  g.settings = Settings{3, 0, 30, 0, 1};
}

}  // namespace kw::testing
