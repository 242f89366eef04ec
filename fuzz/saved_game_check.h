// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// What reading any saved-game text must keep: the text is refused, or it is accepted as a game
// that is safe to put in play and that writes back and reads again to itself. The fuzz target and
// the regression test run every input through the same checks.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "model/game_state.h"
#include "storage/saved_game.h"
#include "tests/storage/sample_game.h"

namespace kw::fuzz {

// The Board's own rule: no code 20, none above 29, marks only on pencil cells.
inline std::string BoardFault(const Board& board) {
  for (int i = 0; i < 81; ++i) {
    const Cell& c = board[i];
    if (c.code == 20 || c.code > 29) {
      return "code " + std::to_string(c.code) + " at Cell " + std::to_string(i);
    }
    if (c.code != kPencil && c.marks != PadFlags{}) {
      return "marks on Cell " + std::to_string(i) + " of code " + std::to_string(c.code);
    }
  }
  return {};
}

// What the file format allows: written codes 0..19, marks 0 or 1, digits 1..9, selection 0..8.
inline std::string FormatFault(const SavedGame& s) {
  if (std::string fault = BoardFault(s.board); !fault.empty()) return fault;
  for (int i = 0; i < 81; ++i) {
    if (s.board[i].code > 19) return "flagged code " + std::to_string(s.board[i].code);
    for (uint8_t m : s.board[i].marks) {
      if (m > 1) return "mark " + std::to_string(m) + " at Cell " + std::to_string(i);
    }
    if (s.solution[i] < 1 || s.solution[i] > 9) {
      return "solution digit " + std::to_string(s.solution[i]) + " at Cell " + std::to_string(i);
    }
  }
  if (s.col < 0 || s.col > 8 || s.row < 0 || s.row > 8) {
    return "selection " + std::to_string(s.col) + "," + std::to_string(s.row);
  }
  return {};
}

// What putting an accepted game in play must leave behind.
inline std::string AppliedFault(const SavedGame& s) {
  // A game in play with marks on every Cell, a History of three nodes, a running clock, pad flags
  // and the solved flag: the load has to replace it whole.
  GameState g;
  testing::FillGameInPlay(g);
  testing::ButtonRecorder buttons;
  buttons.Attach(g);
  const GameClock clock = g.clock;
  const PadMarks pad = g.pad;

  ApplySavedGame(g, s);

  if (std::string fault = BoardFault(g.board); !fault.empty()) return "in play: " + fault;
  if (g.board != s.board) return "Board in play differs from the file";
  if (g.solution != s.solution) return "solution in play differs from the file";
  const Selection& sel = g.selection;
  if (sel.col != s.col || sel.row != s.row || sel.prevCol != s.col || sel.prevRow != s.row) {
    return "selection in play differs from the file";
  }
  if (g.history.nodes.size() != 1 || g.history.current != 0) return "History is not one node";
  const HistoryNode& node = g.history.nodes[0];
  if (node.cells != s.board || node.col != s.col || node.row != s.row) {
    return "History node differs from the Board";
  }
  if (buttons.undo || buttons.redo) return "undo or redo left enabled";
  if (g.solvedFlag != 0) return "solved flag left set";
  if (g.clock.hours != clock.hours || g.clock.minutes != clock.minutes ||
      g.clock.seconds != clock.seconds) {
    return "clock changed";
  }
  if (g.pad.atSelection != pad.atSelection || g.pad.beforeChange != pad.beforeChange) {
    return "pad flags changed";
  }

  const std::string written = WriteSavedGame(g);
  const std::optional<SavedGame> again = ReadSavedGame(written);
  if (!again) return "written back, the game is refused";
  if (*again != s) return "written back and read again, the game differs";
  return {};
}

// The same text read by the C library instead of the reader's own scanner: the first word with
// "%31s" (compared in full), every number with "%li", the format's ranges applied. A second,
// independent reading to hold the reader's number parsing against.
inline std::optional<SavedGame> ReadWithCLibrary(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  FILE* f = fmemopen(copy.data(), copy.size(), "r");
  if (!f) return std::nullopt;
  auto next = [f](long lo, long hi) -> std::optional<uint8_t> {
    long v = 0;
    if (std::fscanf(f, "%li", &v) != 1 || v < lo || v > hi) return std::nullopt;
    return static_cast<uint8_t>(v);
  };
  auto read = [&]() -> std::optional<SavedGame> {
    char word[32] = {};
    int start = 0, end = 0;
    if (std::fscanf(f, " %n%31s%n", &start, word, &end) != 1 ||
        std::string_view(word, end - start) != kSavedGameMagic) {
      return std::nullopt;
    }
    SavedGame saved;
    for (int i = 0; i < 81; ++i) {
      const std::optional<uint8_t> code = next(0, 19);
      if (!code) return std::nullopt;
      saved.board[i].code = *code;
      if (*code == kPencil) {
        for (uint8_t& mark : saved.board[i].marks) {
          const std::optional<uint8_t> m = next(0, 1);
          if (!m) return std::nullopt;
          mark = *m;
        }
      }
      const std::optional<uint8_t> digit = next(1, 9);
      if (!digit) return std::nullopt;
      saved.solution[i] = *digit;
    }
    const std::optional<uint8_t> col = next(0, 8);
    const std::optional<uint8_t> row = next(0, 8);
    if (!col || !row) return std::nullopt;
    saved.col = *col;
    saved.row = *row;
    return saved;
  };
  std::optional<SavedGame> saved = read();
  std::fclose(f);
  return saved;
}

// Empty when every property holds for this input, otherwise the first one that failed.
inline std::string SavedGameFault(std::string_view text) {
  const std::optional<SavedGame> saved = ReadSavedGame(text);
  const std::optional<SavedGame> byLibrary = ReadWithCLibrary(text);
  if (saved.has_value() != byLibrary.has_value()) {
    return saved ? "accepted, but the C library reads no valid game"
                 : "refused, but the C library reads a valid game";
  }
  if (!saved) return {};
  if (*saved != *byLibrary) return "the C library reads another game";
  if (std::string fault = FormatFault(*saved); !fault.empty()) return "accepted: " + fault;
  return AppliedFault(*saved);
}

}  // namespace kw::fuzz
