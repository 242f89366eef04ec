// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// File calls that answer as another file system would, for one test.
#include <errno.h>

#include "platform/file_calls.h"

namespace kw::testing {

// Puts the system's own file calls back when the test ends.
struct ScopedFileCalls {
  plat::FileCalls saved = plat::Calls();
  ScopedFileCalls() = default;
  ScopedFileCalls(const ScopedFileCalls&) = delete;
  ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;
  ~ScopedFileCalls() { plat::Calls() = saved; }
};

// FAT: no unnamed files, no rename that refuses to replace, no links.
inline void EmulateFat() {
  plat::Calls().openUnnamed = [](const char*, int, mode_t) { return errno = EOPNOTSUPP, -1; };
  plat::Calls().renameNoReplace = [](const char*, const char*) { return errno = EINVAL, -1; };
  plat::Calls().link = [](const char*, const char*) { return errno = EPERM, -1; };
}

}  // namespace kw::testing
