// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The descriptors a process holds open, so a test can tell that work left none behind.
#include <dirent.h>

#include <set>
#include <string>

namespace kw::testing {

// The numbers of this process's open descriptors, the one used to list them left out.
inline std::set<int> OpenDescriptors() {
  std::set<int> open;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return open;
  const int listing = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::stoi(entry->d_name);
    if (fd != listing) open.insert(fd);
  }
  closedir(dir);
  return open;
}

// Counts the descriptors at its making; Leaked() lists those opened since and still open, and
// Closed() those open then and closed since, which were someone else's.
struct DescriptorCount {
  std::set<int> before = OpenDescriptors();
  std::set<int> Leaked() const {
    std::set<int> now = OpenDescriptors();
    for (int fd : before) now.erase(fd);
    return now;
  }
  std::set<int> Closed() const {
    std::set<int> closed = before;
    for (int fd : OpenDescriptors()) closed.erase(fd);
    return closed;
  }
};

}  // namespace kw::testing
