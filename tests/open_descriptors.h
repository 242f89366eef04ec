// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The descriptors a process holds open, so a test can tell that work left none behind.
#include <dirent.h>
#include <fcntl.h>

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

// A program started from a desktop or a terminal has its standard input open, so a fault that
// closes it shows in Closed(); one of an earlier test may have closed it here. False when it
// cannot be opened again as itself.
inline bool KeepStandardInputOpen() {
  return fcntl(0, F_GETFD) >= 0 || open("/dev/null", O_RDONLY) == 0;
}

}  // namespace kw::testing
