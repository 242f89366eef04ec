// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/keys.h"

#include "model/board_keys.h"
#include "resources/ids.h"

namespace kw {

namespace {

struct CommandKey {
  uint32_t key;
  uint32_t modifiers;
  int command;
};

constexpr CommandKey kCommandKeys[] = {
    {'Z', plat::kModCtrl, kCmdUndo},
    {'Y', plat::kModCtrl, kCmdRedo},
    {'Z', plat::kModCtrl | plat::kModShift, kCmdRedo},
    {'N', plat::kModCtrl, kCmdNewMenu},
    {'S', plat::kModCtrl, kCmdSave},
    {'O', plat::kModCtrl, kCmdLoad},
    {'C', plat::kModCtrl, kCmdCopyPuzzle},
    {'V', plat::kModCtrl, kCmdPastePuzzle},
};

}  // namespace

std::string ShortcutOf(int command) {
  for (const CommandKey& k : kCommandKeys) {
    if (k.command != command) continue;
    std::string text;
    if (k.modifiers & plat::kModCtrl) text += "Ctrl+";
    if (k.modifiers & plat::kModShift) text += "Shift+";
    return text + static_cast<char>(k.key);
  }
  return {};
}

void HandleKeyDown(Shell& shell, uint32_t key, uint32_t modifiers) {
  for (const CommandKey& k : kCommandKeys) {
    if (k.key != key || k.modifiers != modifiers) continue;
    // The undo and redo keys follow their arrows: a greyed arrow takes no key either.
    const bool arrow = k.command == kCmdUndo || k.command == kCmdRedo;
    if (arrow && !plat::IsMenuBarButtonEnabled(shell.window, k.command)) {
      plat::Beep();
      return;
    }
    constexpr uint32_t kFromAccelerator = 1;
    plat::SendMessage(shell.window, plat::kMsgCommand,
                      plat::MakeLong(static_cast<uint32_t>(k.command), kFromAccelerator), 0);
    return;
  }
  const Selection before = shell.game.selection;
  const bool played = PlayKey(shell.game, key, modifiers);
  // An arrow or Tab that finds no Cell to go to says so, as a desktop does at the end of a list.
  const bool moves = (key >= plat::kKeyLeft && key <= plat::kKeyDown) || key == plat::kKeyTab;
  const Selection& after = shell.game.selection;
  if (played && moves && after.col == before.col && after.row == before.row) plat::Beep();
}

}  // namespace kw
