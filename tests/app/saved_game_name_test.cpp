// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/saved_game_commands.h"

namespace kw {
namespace {

TEST(SavedGameName, OnlyANewNameWithoutExtensionGetsOne) {
  char pattern[] = "/tmp/kw-name-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  std::ofstream(folder + "/plain") << "a file without extension";
  const std::pair<std::string, std::string> cases[] = {
      {folder + "/new game", folder + "/new game.kwr"},
      {folder + "/new.sav", folder + "/new.sav"},
      {folder + "/plain", folder + "/plain"},
      // Refused by the save as it is, instead of becoming a new file beside the device.
      {"/dev/full", "/dev/full"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(WithSavedGameExtension(chosen), saved);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kw
