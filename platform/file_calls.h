// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The file-system calls whose answers differ between file systems, in one table: tests put in
// their own to answer as FAT would, to fail at one step, or to act between two steps as another
// process would.
// No Qt here.
#include <sys/types.h>

namespace plat {

struct FileCalls {
  // open(folder, O_TMPFILE | flags, mode): a file without a name, where the file system has them.
  int (*openUnnamed)(const char* folder, int flags, mode_t mode);
  // open(path, O_CREAT | O_EXCL | flags, mode): a new named temporary file.
  int (*openNew)(const char* path, int flags, mode_t mode);
  ssize_t (*pwrite)(int fd, const void* bytes, size_t size, off_t at);
  int (*fsync)(int fd);  // of the file written, not of its folder
  int (*close)(int fd);
  int (*flock)(int fd, int operation);
  int (*rename)(const char* from, const char* to);
  // renameat2(RENAME_NOREPLACE): renames unless the new name exists.
  int (*renameNoReplace)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
};

// The calls in use: the system's own unless a test put others in.
FileCalls& Calls();

}  // namespace plat
