// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/saved_game_commands.h"

#include "resources/strings.h"
#include "storage/puzzle_text.h"
#include "storage/saved_game.h"

namespace kw {

namespace {

// Joins the file dialogs and the clipboard to the storage code and shows failures in the player's
// language. A cancelled dialog or a busy clipboard ends the command without a message and without
// touching the game. Saving and loading share ShowResult, which stays silent when a result has no
// message. A paste gathers the clipboard's forms, text first and markup only if needed, and
// replaces the game only after a read without a problem.
void ShowMessage(const Shell& shell, const std::string& text) {
  plat::MessageBox(shell.window, text, shell.titleText, plat::kMbOk | plat::kMbIconExclamation);
}

void ShowResult(const Shell& shell, FileResult result) {
  if (const std::optional<Text> text = MessageOf(result)) {
    ShowMessage(shell, TextOf(*text, shell.game.settings.language));
  }
}

}  // namespace

// The pattern is the English one whatever the player's language, so the rule for names does not
// change with the setting.
std::string WithSavedGameExtension(const std::string& path) {
  return plat::CompleteSaveName(path, TextOf(Text::FilePattern, kLanguageEnglish));
}

void SaveGameCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  const std::optional<std::string> path = plat::GetSaveFileName(
      shell.window, TextOf(Text::FileFilter, language), TextOf(Text::FilePattern, language),
      TextOf(Text::SaveThroughLink, language));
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
  // A result without a message counts as success, so the player gets either this news or the
  // message below, not both.
  if (!MessageOf(result)) TellNews(shell.game, kNewsGameLoaded, shell.game.board);
  ShowResult(shell, result);
}

void CopyPuzzleCommand(Shell& shell) {
  GameState& g = shell.game;
  plat::SetClipboardText(CopyText(g));
  TellNews(g, kNewsPuzzleCopied, g.board);
  RequestRepaint(g.screen, kRepaintSelection);
}

void PastePuzzleCommand(Shell& shell) {
  const int language = shell.game.settings.language;
  // One deadline for the whole paste: an owner that answers slowly cannot stretch it request
  // by request.
  const uint32_t deadline = plat::GetTickCount() + kClipboardPatienceMs;
  const plat::ClipboardData text = plat::GetClipboardText(kPuzzleTextLimit, deadline);
  if (text.status == plat::ClipboardStatus::kBusy) return;
  ClipboardForms forms;
  forms.text = text.data;
  forms.textTooLong = text.status == plat::ClipboardStatus::kTooLarge;
  PuzzleRead read;
  // Without an answer there is nothing to read; the message for that case follows further down.
  if (text.status != plat::ClipboardStatus::kNoAnswer) read = ReadClipboardPuzzle(forms);
  plat::ClipboardData html;
  // A web page's text may have lost the empty squares; its markup still holds them.
  if (text.status != plat::ClipboardStatus::kNoAnswer && read.problem != PuzzleProblem::kNone &&
      read.problem < PuzzleProblem::kDuplicateInRow) {
    html = plat::GetClipboardHtml(kPuzzleHtmlLimit, deadline);
    if (html.status == plat::ClipboardStatus::kBusy) return;
    forms.html = html.data;
    forms.htmlTooLong = html.status == plat::ClipboardStatus::kTooLarge;
    // The text is still in forms, so this read has both. Its outcome replaces the first one, and a
    // message then describes this read.
    if (html.status != plat::ClipboardStatus::kNoAnswer) read = ReadClipboardPuzzle(forms);
  }
  if (text.status == plat::ClipboardStatus::kNoAnswer ||
      html.status == plat::ClipboardStatus::kNoAnswer) {
    ShowMessage(shell, TextOf(Text::ClipboardNoAnswer, language));
    return;
  }
  if (read.problem != PuzzleProblem::kNone) {
    ShowMessage(shell, ClipboardMessage(read, language));
    return;
  }
  // The game in play is untouched up to here.
  ApplySavedGame(shell.game, SavedGameOf(read));
  TellNews(shell.game, kNewsPuzzlePasted, shell.game.board);
}

}  // namespace kw
