// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/saved_game_commands.h"

#include "resources/strings.h"
#include "storage/puzzle_text.h"
#include "storage/saved_game.h"

namespace kw {

namespace {

void ShowMessage(const Shell& shell, const std::string& text) {
  plat::MessageBox(shell.window, text, shell.titleText, plat::kMbOk | plat::kMbIconExclamation);
}

void ShowResult(const Shell& shell, FileResult result) {
  if (const std::optional<Text> text = MessageOf(result)) {
    ShowMessage(shell, TextOf(*text, shell.game.settings.language));
  }
}

}  // namespace

std::string WithSavedGameExtension(const std::string& path) {
  return plat::CompleteSaveName(path, TextOf(Text::FilePattern, kLanguageEnglish));
}

void SaveGameCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  const std::optional<std::string> path = plat::GetSaveFileName(
      shell.window, TextOf(Text::FileFilter, language), TextOf(Text::FilePattern, language));
  if (!path) return;
  const FileResult result = SaveGameFile(shell.game, WithSavedGameExtension(*path));
  plat::ForceSoftKeyboardDown(shell.window);
  ShowResult(shell, result);
}

void LoadGameCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  const std::optional<std::string> path = plat::GetOpenFileName(
      shell.window, TextOf(Text::FileFilter, language), TextOf(Text::FilePattern, language));
  if (!path) return;
  const FileResult result = LoadGameFile(shell.game, *path);
  if (!MessageOf(result)) TellNews(shell.game, kNewsGameLoaded, shell.game.board);
  ShowResult(shell, result);
}

void CopyPuzzleCommand(const Shell& shell) {
  plat::SetClipboardText(CopyText(shell.game));
}

void PastePuzzleCommand(Shell& shell) {
  const PuzzleRead read = ReadPuzzle(plat::GetClipboardText());
  if (read.problem != PuzzleProblem::kNone) {
    ShowMessage(shell, ClipboardMessage(read, shell.game.settings.language));
    return;
  }
  ApplySavedGame(shell.game, SavedGameOf(read));
}

}  // namespace kw
