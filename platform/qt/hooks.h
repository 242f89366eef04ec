// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The test hooks that stand in for a person at the modal parts of the screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

namespace plat::qt {

struct Hooks {
  std::function<int(const std::string&, const std::string&, uint32_t)> messageBox;
  std::function<int(const std::vector<MenuItem>&, int, int)> popupMenu;
  std::function<std::optional<std::string>(bool, const std::string&)> fileDialog;
  std::function<void(Handle, int)> dialog;
  std::function<std::string(const testing::LiveModal&)> liveModal;
};

Hooks& CurrentHooks();

}  // namespace plat::qt
