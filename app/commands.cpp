// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/commands.h"

#include "aids/duplicates.h"
#include "aids/possible_values.h"
#include "aids/reveal.h"
#include "app/keys.h"
#include "app/saved_game_commands.h"
#include "generator/new_game.h"
#include "resources/ids.h"
#include "resources/levels.h"
#include "resources/strings.h"
#include "resources/ui_resources.h"
#include "storage/settings_store.h"
#include "ui/accessible_items.h"
#include "ui/dialog_procs.h"

namespace kw {

namespace {

// Turns command messages into a change of the game, a dialog or a menu, and counts the game clock.
// HandleCommand copies the Board first, lets an aid or the history change it, then gives the copy
// to Tell for the news; a repaint is requested afterwards where the command needs one. Level
// commands are taken before the switch and start a new game, with the clue count stored in the
// settings first because NewGame receives only the GameState. Commands unknown here go to the
// platform's default handling.
void StartNewGame(GameState& g, int clueCount) {
  g.settings.clueCount = clueCount;
  NewGame(g);
  // The new Board stands where Tell passes the Board from before a command, so the two cannot
  // differ.
  TellNews(g, kNewsNewGame, g.board);
  RequestRepaint(g.screen, kRepaintClearBanner);
  RequestRepaint(g.screen, kRepaintFull);
}

// The items are loaded anew at each opening, so the check marks follow the settings as they are
// now and need no update when a flag is toggled.
void ShowPopupMenu(const Shell& shell, const char* name, int screenX) {
  std::vector<plat::MenuItem> items = LoadMenuResource(name);
  const Settings& s = shell.game.settings;
  for (plat::MenuItem& item : items) {
    if (item.command == kCmdMarkWrong) item.checked = s.wrongValuesFlag == 1;
    if (item.command == kCmdMarkDouble) item.checked = s.doubleValuesFlag == 1;
    item.name = SpokenMenuText(item.text);
    item.shortcut = ShortcutOf(item.command);
  }
  plat::TrackPopupMenu(shell.window, items, screenX, 295);
}

void AskToExit(Shell& shell) {
  const int answer =
      plat::MessageBox(shell.window, TextOf(Text::ReallyExit, shell.game.settings.language),
                       shell.titleText, plat::kMbYesNo | plat::kMbIconQuestion);
  // Any answer but No goes on to save the settings and then close the window.
  if (answer == plat::kIdNo) return;
  SaveSettings(shell.game.settings);
  plat::SendMessage(shell.window, plat::kMsgClose, 0, 0);
}

// Any value but 1 becomes 1, which fits the tests for exactly 1 elsewhere.
void Toggle(int32_t& flag) {
  flag = flag == 1 ? 0 : 1;
}

// News is told at once: an undo or redo has painted its change already.
void Tell(Shell& shell, int32_t what, const Board& before, int command = 0) {
  TellNews(shell.game, what, before, command);
  // Undo and redo request no repaint after this, so the items are renewed here instead of waiting
  // for the paint handler.
  plat::SetAccessibleItems(shell.window, AccessibleItemsOf(shell.game));
}

// Dialog handlers find the settings, the drawing objects and the window through their parameter.
void RunDialog(Shell& shell, int templateId, plat::DialogProc proc) {
  // The context lives on this stack frame, so a dialog handler must not keep the pointer after
  // DialogBox returns.
  DialogContext context{&shell.game.settings, &shell.ui, shell.window};
  plat::DialogBox(shell.window, DialogTemplateOf(templateId), proc, &context);
}

}  // namespace

int32_t HandleCommand(Shell& shell, uint32_t wParam, uint32_t lParam) {
  GameState& g = shell.game;
  Settings& s = g.settings;
  // The high word, where a key puts its accelerator mark, plays no part in the choice, so keys and
  // menus take the same path.
  const int command = static_cast<int>(plat::LowWord(wParam));
  // What the Board was, for the news of what a command changed on it.
  const Board before = g.board;
  if (const Level* level = LevelOfCommand(command)) {
    StartNewGame(g, level->clueCount);
    return 0;
  }
  switch (command) {
    case kCmdAbout:
      RunDialog(shell, kDlgAbout, &AboutDialogProc);
      break;
    case kCmdExit:
      AskToExit(shell);
      break;
    case kCmdExtrasMenu:
      ShowPopupMenu(shell, ExtrasMenuName(s.language), 26);
      break;
    case kCmdInsertPossible:
      // The aid records its own history step but does not repaint.
      FillPossibleValues(g);
      Tell(shell, kNewsCommand, before, command);
      RequestRepaint(g.screen, kRepaintFull);
      break;
    case kCmdMarkWrong:
      Toggle(s.wrongValuesFlag);
      Tell(shell, kNewsCommand, before, command);
      RequestRepaint(g.screen, kRepaintFull);
      break;
    case kCmdSkins:
      RunDialog(shell, kDlgSkins, &SkinsDialogProc);
      break;
    case kCmdInfo:
      RunDialog(shell, kDlgInfo, &InfoDialogProc);
      break;
    case kCmdNewMenu:
      ShowPopupMenu(shell, NewMenuName(s.language), 0);
      break;
    case kCmdLanguage:
      RunDialog(shell, kDlgLanguage, &LanguageDialogProc);
      break;
    case kCmdShowSolution:
      // The game is not ended by this, so in an unsolved game TickClock goes on counting.
      RevealSolution(g);
      Tell(shell, kNewsCommand, before, command);
      RequestRepaint(g.screen, kRepaintFull);
      break;
    case kCmdUndo:
      UndoCommand(g);
      Tell(shell, kNewsUndo, before);
      break;
    case kCmdRedo:
      Redo(g);
      Tell(shell, kNewsRedo, before);
      break;
    case kCmdSave:
      SaveGameCommand(shell);
      break;
    case kCmdCopyPuzzle:
      CopyPuzzleCommand(shell);
      break;
    case kCmdLoad:
    case kCmdPastePuzzle:
      // Both replace the game in play the same way, or leave it as it was.
      if (command == kCmdLoad) {
        LoadGameCommand(shell);
      } else {
        PastePuzzleCommand(shell);
      }
      RequestRepaint(g.screen, kRepaintClearBanner);
      RequestRepaint(g.screen, kRepaintFull);
      break;
    case kCmdMarkDouble:
      // Flags are stored in the Cells, and RefreshDuplicateFlags leaves the Board alone once the
      // option is off, so they must go now, while the flag still has its old value. Switching on
      // marks nothing here; that is left to the step before the repaint.
      if (s.doubleValuesFlag == 1) ClearDuplicateFlags(g);
      Toggle(s.doubleValuesFlag);
      Tell(shell, kNewsCommand, before, command);
      RequestRepaint(g.screen, kRepaintFull);
      break;
    default:
      return plat::DefWindowProc(shell.window, plat::kMsgCommand, wParam, lParam);
  }
  return 0;
}

// Each call counts as one second until the game is solved. 0:59:59 becomes 1:00:00, and 23:59:59
// wraps to 0:00:00.
void TickClock(GameState& g) {
  if (g.solvedFlag) return;
  GameClock& c = g.clock;
  if (++c.seconds == 60) {
    c.seconds = 0;
    if (++c.minutes == 60) {
      c.minutes = 0;
      if (++c.hours == 24) c.hours = 0;
    }
  }
  RequestRepaint(g.screen, kRepaintClock);
}

}  // namespace kw
