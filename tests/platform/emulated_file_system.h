// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// File calls that answer as another file system would, for one test.
#include <errno.h>
#include <unistd.h>

#include <string>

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

// No rename that refuses to replace, as on some network and older file systems; links work.
inline void EmulateNoRenameNoReplace() {
  plat::Calls().renameNoReplace = [](const char*, const char*) { return errno = EINVAL, -1; };
}

// FAT: no unnamed files, no rename that refuses to replace, no links.
inline void EmulateFat() {
  plat::Calls().openUnnamed = [](const char*, int, mode_t) { return errno = EOPNOTSUPP, -1; };
  plat::Calls().renameNoReplace = [](const char*, const char*) { return errno = EINVAL, -1; };
  plat::Calls().link = [](const char*, const char*) { return errno = EPERM, -1; };
}

// A step of writing a file that fails, as a full disk or a device that goes away makes it fail.
enum class FailingStep { kWrite, kSync, kClose, kRename };
struct FailingStepCase {
  FailingStep step;
  const char* name;
};
inline constexpr FailingStepCase kFailingSteps[] = {{FailingStep::kWrite, "writing"},
                                                    {FailingStep::kSync, "syncing"},
                                                    {FailingStep::kClose, "closing"},
                                                    {FailingStep::kRename, "renaming"}};
inline void FailAt(FailingStep step) {
  switch (step) {
    case FailingStep::kWrite:
      plat::Calls().pwrite = [](int, const void*, size_t, off_t) -> ssize_t {
        return errno = ENOSPC, -1;
      };
      break;
    case FailingStep::kSync:
      plat::Calls().fsync = [](int) { return errno = EIO, -1; };
      break;
    case FailingStep::kClose:
      plat::Calls().close = [](int fd) { return ::close(fd), errno = EIO, -1; };
      break;
    case FailingStep::kRename:
      plat::Calls().rename = [](const char*, const char*) { return errno = EIO, -1; };
      break;
  }
}

// No temporary file can be made beside a target: neither an unnamed nor a named one.
inline void NoTemporaryFiles() {
  plat::Calls().openUnnamed = [](const char*, int, mode_t) { return errno = EOPNOTSUPP, -1; };
  plat::Calls().openNew = [](const char*, int, mode_t) { return errno = EACCES, -1; };
}

}  // namespace kw::testing
