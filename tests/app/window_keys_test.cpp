// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The desktop window's own keys, pressed on the game's window as a person presses them: F10 opens
// the first pop-up of the menu bar, F11 puts the window over the whole screen and back, Escape
// leaves the whole screen; none of them touches the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_env.h"
#include "model/game_state.h"

namespace kw {
namespace {

struct WindowKeysTest : ::testing::Test {
  Shell* shell = nullptr;
  void SetUp() override {
    shell = &kw::testing::StartFreshProgram();
    plat::ShowWindow(shell->window);
    plat::testing::ProcessEvents();
  }
  void TearDown() override {
    plat::SetFullScreen(shell->window, false);
    plat::testing::ClearHooks();
  }
  void Key(uint32_t key, uint32_t modifiers = 0) {
    plat::testing::PressKey(shell->window, key, modifiers);
    plat::testing::ProcessEvents();
  }
};

TEST_F(WindowKeysTest, F11AndEscapeTakeTheWindowOverTheScreenAndBack) {
  const Board board = shell->game.board;
  const int beeps = plat::testing::BeepCount();
  struct Step {
    uint32_t key, modifiers;
    bool fullScreen;
  };
  const Step steps[] = {
      {plat::kKeyEscape, 0, false},  // in a window Escape does nothing
      {plat::kKeyF11, 0, true},
      {plat::kKeyF11, 0, false},
      {plat::kKeyF11, 0, true},
      {plat::kKeyEscape, plat::kModShift, false},
      {plat::kKeyF11, plat::kModCtrl, false},  // F11 with a modifier is not the key
  };
  for (const Step& s : steps) {
    Key(s.key, s.modifiers);
    EXPECT_EQ(plat::IsFullScreen(shell->window), s.fullScreen) << s.key << " " << s.modifiers;
  }
  EXPECT_EQ(shell->game.board, board);
  EXPECT_EQ(plat::testing::BeepCount(), beeps);
}

TEST_F(WindowKeysTest, F10OpensTheNewMenu) {
  std::vector<std::string> shown;
  plat::testing::SetPopupMenuHook([&](const std::vector<plat::MenuItem>& items, int, int) {
    for (const plat::MenuItem& item : items) shown.push_back(item.text);
    return 0;
  });
  Key(plat::kKeyF10);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Easy");
  shown.clear();
  Key(plat::kKeyF10, plat::kModShift);
  EXPECT_TRUE(shown.empty()) << "Shift+F10 is not the key";
}

}  // namespace
}  // namespace kw
