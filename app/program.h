// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The program's own name, by which the platform names its settings folder and temporary files.

namespace kw {

constexpr const char* kProgramName = "kwadratorium";

}  // namespace kw
