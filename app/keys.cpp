#include "app/keys.h"

#include "resources/ids.h"
#include "ui/keys.h"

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

void HandleKeyDown(Shell& shell, uint32_t key, uint32_t modifiers) {
  for (const CommandKey& k : kCommandKeys) {
    if (k.key != key || k.modifiers != modifiers) continue;
    // The undo and redo keys follow their arrows: a greyed arrow takes no key either.
    const bool arrow = k.command == kCmdUndo || k.command == kCmdRedo;
    if (arrow && !plat::IsMenuBarButtonEnabled(shell.window, k.command)) return;
    constexpr uint32_t kFromAccelerator = 1;
    plat::SendMessage(shell.window, plat::kMsgCommand,
                      plat::MakeLong(static_cast<uint32_t>(k.command), kFromAccelerator), 0);
    return;
  }
  PlayKey(shell.game, key, modifiers);
}

}  // namespace kw
