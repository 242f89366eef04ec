// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The tool's standard output with every write checked: a full disk or a closed output is an
// error the tool reports, never a silent loss.
#include <string_view>

namespace kw::tool {

// Each returns false once any write has failed; the later ones are then skipped.
bool Print(std::string_view text);
bool PrintF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Flushes and closes standard output. False, after a message on standard error, when that or any
// earlier write failed.
bool CloseOutput();

}  // namespace kw::tool
