// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app_env.h"
#include "resources/strings.h"
#include "tests/scoped_env.h"

namespace kw {
namespace {

using ScreenCheckTest = kw::testing::ShellTest;
using StartUpTest = kw::testing::ShellTest;
using StartUpDeathTest = kw::testing::ShellTest;

TEST_F(ScreenCheckTest, AcceptsOnlyThePortraitScreens) {
  struct Case {
    std::optional<plat::Size> raw;
    plat::Size metrics;
    bool accepted;
  };
  const Case cases[] = {
      {std::nullopt, {240, 320}, true},          {std::nullopt, {480, 640}, true},
      {plat::Size{480, 640}, {240, 320}, true},  // the frame buffer's word wins
      {plat::Size{480, 640}, {320, 240}, true},  // over metrics that alone are refused
      {plat::Size{320, 240}, {240, 320}, true},  // any other frame buffer: the metrics decide
      {std::nullopt, {320, 240}, false},         {std::nullopt, {640, 480}, false},
      {std::nullopt, {480, 800}, false},         {std::nullopt, {600, 800}, false},
      {plat::Size{240, 320}, {640, 480}, false},
  };
  for (const Case& c : cases) {
    plat::testing::EmulateScreen(c.raw, c.metrics);
    EXPECT_EQ(ScreenSupported(), c.accepted) << c.metrics.width << "x" << c.metrics.height;
  }
  plat::testing::EmulateScreen(std::nullopt, {240, 320});
}

// The child works in this process's folder, which is removed.
TEST_F(StartUpDeathTest, RefusedScreenShowsItsMessageAndEndsWithCodeZeroWritingNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() / ("kw-refused-" + std::to_string(getpid()));
  EXPECT_EXIT(
      {
        setenv("XDG_CONFIG_HOME", store.c_str(), 1);
        plat::testing::SetMessageBoxHook(
            [](const std::string& text, const std::string& caption, uint32_t style) {
              std::fprintf(stderr, "%s [%u]: %s\n", caption.c_str(), style, text.c_str());
              return plat::kIdOk;
            });
        plat::testing::EmulateScreen(std::nullopt, {640, 480});
        Shell shell;
        CreateMainWindow(shell);
        std::fprintf(stderr, "started anyway\n");
        std::exit(3);
      },
      ::testing::ExitedWithCode(0),
      // A warning with an OK button.
      "Kwadratorium \\[" + std::to_string(plat::kMbOk | plat::kMbIconExclamation) +
          "\\]: Kwadratorium unterstützt nur VGA \\(640\\*480\\) und QVGA \\(320\\*240\\) "
          "Bildschirme");
  EXPECT_FALSE(std::filesystem::exists(store));
}

// Another copy holds the name but never answers (it hangs before its window is up): this start
// cannot bring it to the front, so it says so instead of ending without a word.
TEST_F(StartUpTest, ACopyThatDoesNotAnswerIsReported) {
  plat::testing::ShareInstanceSession("mute-" + std::to_string(getpid()));
  plat::testing::SetInstanceListenWait(100);
  Shell first;
  int locked[2];
  ASSERT_EQ(pipe(locked), 0);
  const pid_t hung = fork();
  if (hung == 0) {
    alarm(30);
    plat::FindWindow(TextOf(Text::WindowClass, first.game.settings.language),
                     TextOf(Text::Title, first.game.settings.language));
    if (write(locked[1], "x", 1) == 1) pause();
    _exit(0);
  }
  close(locked[1]);
  char x;
  ASSERT_EQ(read(locked[0], &x, 1), 1);
  close(locked[0]);
  std::vector<std::string> shown;
  plat::testing::SetMessageBoxHook(
      [&](const std::string& text, const std::string& caption, uint32_t style) {
        shown.push_back(text);
        EXPECT_EQ(caption, "Kwadratorium");
        EXPECT_EQ(style, plat::kMbOk | plat::kMbIconExclamation) << "a warning";
        return plat::kIdOk;
      });
  Shell second;
  EXPECT_FALSE(CreateMainWindow(second));
  kill(hung, SIGKILL);
  waitpid(hung, nullptr, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Kwadratorium läuft schon, antwortet aber nicht"});
  plat::testing::SetInstanceListenWait(0);
}

// Another user made the folder this user's copies meet in: the game runs all the same, and says
// in its own language why a second copy may start beside it, naming the folder. Where the folder
// is the user's own, nothing is said.
TEST_F(StartUpTest, ALockFolderOfAnotherUserIsToldInTheGamesMessage) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  kw::testing::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  Shell& before = kw::testing::StartFreshProgram();
  plat::DestroyWindow(before.window);
  plat::testing::ProcessEvents();
  const std::filesystem::path held = kw::testing::Env().folder / ("kw-" + std::to_string(getuid()));
  std::filesystem::remove_all(held);
  std::filesystem::create_directory(held);
  ASSERT_EQ(chown(held.c_str(), 65534, 65534), 0);
  kw::testing::Env().messages.clear();
  Shell& program = kw::testing::StartFreshProgram();
  EXPECT_NE(program.window, plat::kNone) << "the game runs";
  std::string told = TextOf(Text::ForeignLock, program.game.settings.language);
  told.replace(told.find("%1"), 2, held.string());
  EXPECT_EQ(kw::testing::Env().messages, std::vector<std::string>{told});

  std::filesystem::remove_all(held);
  kw::testing::Env().messages.clear();
  kw::testing::StartFreshProgram();
  EXPECT_EQ(kw::testing::Env().messages, std::vector<std::string>{});
}

}  // namespace
}  // namespace kw
