// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Saving a game into a folder that holds many files of others named like temporary files, as a
// shared temporary folder may: the sweep of leftovers before each save costs the same as in an
// empty folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/file_replace.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// A folder with `count` files named like temporary files, another user's where this one may give
// them away; made once per count and removed at exit.
const fs::path& FolderWithForeignFiles(int count) {
  static std::map<int, fs::path> folders;
  static const bool cleared = std::atexit([] {
                                std::error_code ec;
                                for (const auto& [n, path] : folders) fs::remove_all(path, ec);
                              }) == 0;
  (void)cleared;
  fs::path& folder = folders[count];
  if (!folder.empty()) return folder;
  std::string pattern = (fs::temp_directory_path() / "kw-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return folder;
  folder = pattern;
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%016x.tmp", i);
    const std::string path = (folder / (TemporaryPrefix() + name)).string();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) break;
    if (geteuid() == 0 && fchown(fd, 65534, 65534) != 0) break;
    close(fd);
  }
  return folder;
}

void BM_SaveAmongForeignTemporaryFiles(benchmark::State& state) {
  const fs::path& folder = FolderWithForeignFiles(static_cast<int>(state.range(0)));
  const std::string game = (folder / "game.kwr").string();
  const std::string bytes(200, 'g');
  for (auto _ : state) {
    if (ReplaceFile(game, bytes) != ReplaceResult::kOk) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveAmongForeignTemporaryFiles)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plat
