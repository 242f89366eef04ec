// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The saved-game fuzz target's properties in the normal test run: on the committed seed corpus,
// and on every input that ever broke one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/saved_game_check.h"
#include "fuzz/seed_games.h"
#include "storage/saved_game.h"
#include "tests/platform/temp_folder.h"

namespace kw {
namespace {

// A seed that no longer reads back would leave the fuzzer starting from refusals only.
TEST(SavedGameFuzzSeeds, CommittedSeedsAreWhatTheWriterWritesAndKeepEveryProperty) {
  const std::filesystem::path corpus = std::filesystem::path(KW_SOURCE_DIR) / "fuzz" / "corpus";
  for (const fuzz::SeedGame& seed : fuzz::SeedGames()) {
    const std::string text = WriteSavedGame(seed.game);
    EXPECT_EQ(testing::ReadBytes(corpus / (seed.name + ".kwr")), text)
        << seed.name << ": renew with build-fuzz/make_corpus fuzz/corpus";
    EXPECT_TRUE(ReadSavedGame(text).has_value()) << seed.name;
    EXPECT_EQ(fuzz::SavedGameFault(text), "") << seed.name;
  }
}

}  // namespace
}  // namespace kw
