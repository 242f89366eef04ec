// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The menus, the menu-bar template, the accelerator table and the dialog templates, as data.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kw {

// The four named pop-up menus, loaded afresh at every call. Unknown names give an empty menu.
std::vector<plat::MenuItem> LoadMenuResource(const std::string& name);
const char* NewMenuName(int language);
const char* ExtrasMenuName(int language);

std::vector<plat::MenuBarButton> MenuBarTemplate(int id);
std::vector<plat::Accelerator> AcceleratorTable(int id);
plat::DialogTemplate DialogTemplateOf(int id);

}  // namespace kw
