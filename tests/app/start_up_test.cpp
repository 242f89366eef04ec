#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/shell.h"
#include "app_env.h"

namespace kw {
namespace {

TEST(ScreenCheckTest, AcceptsOnlyThePortraitScreens) {
  kw::testing::PrepareProcess();
  struct Case {
    std::optional<plat::Size> raw;
    plat::Size metrics;
    bool accepted;
  };
  const Case cases[] = {
      {std::nullopt, {240, 320}, true},          {std::nullopt, {480, 640}, true},
      {plat::Size{480, 640}, {240, 320}, true},  // the frame buffer's word wins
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

TEST(StartUpDeathTest, RefusedScreenShowsItsMessageAndEndsWithCodeZeroWritingNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  kw::testing::PrepareProcess();  // the child works in this process's folder, which is removed
  const std::filesystem::path store =
      std::filesystem::temp_directory_path() / ("kw-refused-" + std::to_string(getpid()));
  EXPECT_EXIT(
      {
        kw::testing::PrepareProcess();
        plat::SetRegistryFolder(store.string());
        plat::testing::SetMessageBoxHook(
            [](const std::string& text, const std::string& caption, uint32_t) {
              std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
              return plat::kIdOk;
            });
        plat::testing::EmulateScreen(std::nullopt, {640, 480});
        Shell shell;
        CreateMainWindow(shell);
        std::fprintf(stderr, "started anyway\n");
        std::exit(3);
      },
      ::testing::ExitedWithCode(0),
      "Kwadratorium: Kwadratorium unterstützt nur VGA \\(640\\*480\\) und QVGA \\(320\\*240\\) "
      "Bildschirme");
  EXPECT_FALSE(std::filesystem::exists(store));
}

}  // namespace
}  // namespace kw
