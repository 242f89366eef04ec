// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Qt makes its runtime folder in the temporary folder when the session names none, and the
// single-instance lock goes there as well: this test program works in a temporary folder of its
// own, removed when it ends. The copies of itself that a test starts work in the same folder.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr const char* kFolderVariable = "KW_SCREEN_TEST_FOLDER";

struct ProcessFolder {
  std::filesystem::path path;
  ProcessFolder() {
    if (const char* parent = getenv(kFolderVariable)) {
      setenv("TMPDIR", parent, 1);
      return;
    }
    char pattern[] = "/tmp/kw-screen-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    // Open to every user as the temporary folder itself is, sticky: tests that act as a second
    // user make their files in it.
    chmod(pattern, 01777);
    path = pattern;
    setenv(kFolderVariable, pattern, 1);
    setenv("TMPDIR", pattern, 1);
  }
  ~ProcessFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
};

// Made before main, so before the toolkit reads the temporary folder; removed after it ends.
const ProcessFolder kFolder;

}  // namespace
