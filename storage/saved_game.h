// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The saved-game file: "KWADRATORIUM\n", then the 81 Cells column by column (code, marks of a
// pencil cell, solution digit) and the selection, every number followed by one blank.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/cell.h"
#include "resources/strings.h"

namespace kw {

struct GameState;

constexpr std::string_view kSavedGameMagic = "KWADRATORIUM";

// What an accepted file holds: only codes 0..19, marks 0/1 on pencil cells only, solution digits
// 1..9 and a selection of 0..8, so it can go onto the Board as it is.
struct SavedGame {
  Board board{};
  Solution solution{};
  int32_t col = 0;
  int32_t row = 0;
  bool operator==(const SavedGame&) const = default;
};

std::string WriteSavedGame(const GameState& g);
// Checks the whole text before anything is taken: nullopt for a wrong first word, a file that ends
// early, something that is not a number where one is due, or a value out of range.
std::optional<SavedGame> ReadSavedGame(std::string_view text);
// Replaces the game in play with the saved one: new History of one node, solved state cleared.
// Clock, pad flags and settings stay.
void ApplySavedGame(GameState& g, const SavedGame& saved);

// Outcome of saving or loading a file; the application shows the message of every one but kOk.
enum class FileResult : int {
  kOk,
  kCannotOpenForWriting,
  kWriteError,
  kCannotOpen,
  kNotValidFile,
};
std::optional<Text> MessageOf(FileResult result);

// Replaces the file whole (see plat::ReplaceFile): a failed save leaves an existing file exactly
// as it was and no temporary file behind; only a regular file, or a new one, is ever written.
FileResult SaveGameFile(const GameState& g, const std::string& path);
// Reads the file's head without blocking and, when it is accepted, puts it in play; otherwise
// nothing changes. A FIFO, a device or a socket is not a valid file.
FileResult LoadGameFile(GameState& g, const std::string& path);

}  // namespace kw
