// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/qt/hooks.h"

#include "platform/testing.h"

namespace plat {
namespace qt {

// One set of callbacks serves the whole process, built on first use and handed out by reference.
// Each setter moves its callback into one slot and leaves the rest alone, so an empty function
// empties just that slot. ClearHooks assigns a fresh set, which empties liveModal too.
Hooks& CurrentHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace qt

namespace testing {

void SetMessageBoxHook(std::function<int(const std::string&, const std::string&, uint32_t)> hook) {
  qt::CurrentHooks().messageBox = std::move(hook);
}

void SetPopupMenuHook(std::function<int(const std::vector<MenuItem>&, int x, int y)> hook) {
  qt::CurrentHooks().popupMenu = std::move(hook);
}

void SetFileDialogHook(
    std::function<std::optional<std::string>(bool save, const std::string& filterLabel)> hook) {
  qt::CurrentHooks().fileDialog = std::move(hook);
}

void SetDialogHook(std::function<void(Handle dialog, int templateId)> hook) {
  qt::CurrentHooks().dialog = std::move(hook);
}

void ClearHooks() {
  qt::CurrentHooks() = {};
}

}  // namespace testing
}  // namespace plat
