// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Writes the seed corpus with the game's own writer:
//   build-fuzz/make_corpus fuzz/corpus
#include <cstdio>
#include <string>

#include "fuzz/seed_games.h"
#include "storage/saved_game.h"

// Turns each seed game into one .kwr file in a folder that must already exist, stopping at the
// first failure with earlier files left behind.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const kw::fuzz::SeedGame& seed : kw::fuzz::SeedGames()) {
    const std::string path = std::string(argv[1]) + "/" + seed.name + ".kwr";
    const std::string text = kw::WriteSavedGame(seed.game);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may fail to reach the disk only here, and fclose stands before ok so that a
    // short write still closes the file.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
