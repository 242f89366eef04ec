// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The name of the program the platform serves, given by the program itself when it starts the
// platform: its settings folder and its temporary files are named after it. No Qt here.
#include <string>

namespace plat {

void SetProgramName(const std::string& name);
// The name given; before any is given, the name of the running program's file.
std::string ProgramName();

}  // namespace plat
