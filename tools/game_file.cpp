// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The tool's loading and saving of game files, and what it says when either fails.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/settings.h"
#include "resources/strings.h"
#include "tools/tool.h"

namespace kw::tool {

namespace {

// What is there and no regular file is refused before any call could fail and tell why.
std::string ReasonOf(const std::string& path, int error) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  return std::strerror(error);
}

int Reported(FileResult result, const std::string& path, int error) {
  if (result == FileResult::kOk) return 0;
  std::string line =
      "kwadratorium-tool: " + path + ": " + TextOf(*MessageOf(result), kLanguageEnglish);
  // A file that could not be opened or written has a cause the user can act on; a refused one
  // has none beyond the game's own words.
  if (result != FileResult::kNotValidFile && error != 0) line += " (" + ReasonOf(path, error) + ")";
  std::fprintf(stderr, "%s\n", line.c_str());
  return 1;
}

}  // namespace

int LoadFile(GameState& g, const std::string& path) {
  errno = 0;
  const FileResult result = LoadGameFile(g, path);
  return Reported(result, path, errno);
}

int SaveFile(const GameState& g, const std::string& path) {
  errno = 0;
  const FileResult result = SaveGameFile(g, path);
  return Reported(result, path, errno);
}

}  // namespace kw::tool
