// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Save and load through the file dialogs and the clipboard, with the messages in the player's
// language.
#include <string>

#include "app/shell.h"

namespace kw {

// The save dialog's own rule for the name saved (see plat::CompleteSaveName), applied again
// to what the dialog gives, so the game shows under the load filter whatever gave the name.
std::string WithSavedGameExtension(const std::string& path);
void SaveGameCommand(Shell& shell);
void LoadGameCommand(Shell& shell);
// How long a paste waits for the program that holds the clipboard, all its requests together.
constexpr uint32_t kClipboardPatienceMs = 1000;
// The puzzle in play to the clipboard as two lines of 81 characters (the givens; the board), and
// a puzzle from the clipboard (its text, or a web page's markup) into play as a loaded game is,
// or a message why not. Both are told to a screen reader.
void CopyPuzzleCommand(Shell& shell);
void PastePuzzleCommand(Shell& shell);

}  // namespace kw
