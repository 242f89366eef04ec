// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {

namespace {

ReadOutcome KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return ReadOutcome::kRead;
  return S_ISDIR(st.st_mode) ? ReadOutcome::kFolder : ReadOutcome::kNotAFile;
}

}  // namespace

FileHead ReadFileHead(const std::string& path, size_t cap) {
  FileHead head;
  // Looked at before opening: opening a device can act on it, and a FIFO waits for a writer.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    head.outcome = errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kCannotRead;
    return head;
  }
  if ((head.outcome = KindOf(st)) != ReadOutcome::kRead) return head;
  // Without blocking all the same, in case a FIFO was put in its place since.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    head.outcome = ReadOutcome::kCannotRead;
    return head;
  }
  if (fstat(fd, &st) != 0 || (head.outcome = KindOf(st)) != ReadOutcome::kRead) {
    if (head.outcome == ReadOutcome::kRead) head.outcome = ReadOutcome::kCannotRead;
    close(fd);
    return head;
  }
  // One byte past the cap tells whether the file goes on.
  char chunk[16384];
  while (head.bytes.size() <= cap) {
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, cap + 1 - head.bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) head.outcome = ReadOutcome::kCannotRead;
    if (n <= 0) break;
    head.bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  head.whole = head.bytes.size() <= cap;
  if (!head.whole) head.bytes.resize(cap);
  if (head.outcome != ReadOutcome::kRead) head.bytes.clear();
  return head;
}

}  // namespace plat
