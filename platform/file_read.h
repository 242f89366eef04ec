// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Reading the head of a file without ever blocking or filling memory. No Qt here.
#include <cstddef>
#include <string>

namespace plat {

enum class ReadOutcome : int {
  kRead,        // bytes holds the head of a regular file
  kMissing,     // nothing by that name
  kCannotRead,  // no access, or an error while reading
  kFolder,
  kNotAFile,  // a FIFO, a device or a socket: never opened, so it can neither block nor answer
};

struct FileHead {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;   // at most the cap
  bool whole = false;  // the file ended within the cap
};

// The first `cap` bytes of a regular file, following links.
FileHead ReadFileHead(const std::string& path, size_t cap);

}  // namespace plat
