// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/keys.h"

#include "model/board_keys.h"
#include "resources/ids.h"

namespace kw {

namespace {

// What a key does: a command to the window, or an action of the desktop window itself.
enum class KeyAction { kCommand, kToggleFullScreen, kLeaveFullScreen };
constexpr uint32_t kAnyModifiers = ~0u;

struct KeyBinding {
  uint32_t key;
  uint32_t modifiers;  // exactly these, or kAnyModifiers
  int command;
  KeyAction action = KeyAction::kCommand;
};

// Every key binding of the program beside the accelerator table. F10 opens the menu bar's first
// pop-up, as on a desktop's menu bar; F11 puts the window over the whole screen and back, and
// Escape leaves the whole screen (in a window it does nothing).
constexpr KeyBinding kKeyBindings[] = {
    {'Z', plat::kModCtrl, kCmdUndo},
    {'Y', plat::kModCtrl, kCmdRedo},
    {'Z', plat::kModCtrl | plat::kModShift, kCmdRedo},
    {'N', plat::kModCtrl, kCmdNewMenu},
    {'S', plat::kModCtrl, kCmdSave},
    {'O', plat::kModCtrl, kCmdLoad},
    {'C', plat::kModCtrl, kCmdCopyPuzzle},
    {'V', plat::kModCtrl, kCmdPastePuzzle},
    {plat::kKeyF10, 0, kCmdNewMenu},
    {plat::kKeyF11, 0, 0, KeyAction::kToggleFullScreen},
    {plat::kKeyEscape, kAnyModifiers, 0, KeyAction::kLeaveFullScreen},
};

const KeyBinding* BindingOf(uint32_t key, uint32_t modifiers) {
  for (const KeyBinding& k : kKeyBindings)
    if (k.key == key && (k.modifiers == modifiers || k.modifiers == kAnyModifiers)) return &k;
  return nullptr;
}

void SendCommand(const Shell& shell, int command) {
  // The undo and redo keys follow their arrows: a greyed arrow takes no key either.
  const bool arrow = command == kCmdUndo || command == kCmdRedo;
  if (arrow && !plat::IsMenuBarButtonEnabled(shell.window, command)) {
    plat::Beep();
    return;
  }
  constexpr uint32_t kFromAccelerator = 1;
  plat::SendMessage(shell.window, plat::kMsgCommand,
                    plat::MakeLong(static_cast<uint32_t>(command), kFromAccelerator), 0);
}

}  // namespace

std::string ShortcutOf(int command) {
  for (const KeyBinding& k : kKeyBindings) {
    // The letters with Ctrl are what a menu shows beside its items.
    if (k.action != KeyAction::kCommand || k.command != command || !(k.modifiers & plat::kModCtrl))
      continue;
    std::string text = "Ctrl+";
    if (k.modifiers & plat::kModShift) text += "Shift+";
    return text + static_cast<char>(k.key);
  }
  return {};
}

void HandleKeyDown(Shell& shell, uint32_t key, uint32_t modifiers) {
  if (const KeyBinding* k = BindingOf(key, modifiers)) {
    switch (k->action) {
      case KeyAction::kCommand:
        SendCommand(shell, k->command);
        break;
      case KeyAction::kToggleFullScreen:
        plat::SetFullScreen(shell.window, !plat::IsFullScreen(shell.window));
        break;
      case KeyAction::kLeaveFullScreen:
        plat::SetFullScreen(shell.window, false);
        break;
    }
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
