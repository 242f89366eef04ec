// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The toolkit's own modal windows, really shown: their texts in the chosen language, and the save
// dialog's question about the file that will really be written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform_fixture.h"

namespace plat_test {
namespace {

using plat::testing::LiveModal;

struct ToolkitDialogTest : PlatformTest {
  void TearDown() override {
    plat::SetToolkitLanguage("en");
    PlatformTest::TearDown();
  }
};

TEST_F(ToolkitDialogTest, MessageBoxButtonsSpeakTheToolkitLanguage) {
  const plat::Handle w = MakeWindow();
  const struct {
    const char* language;
    std::vector<std::string> yesNo;
  } cases[] = {{"de", {"Ja", "Nein"}}, {"en", {"Yes", "No"}}, {"de", {"Ja", "Nein"}}};
  for (const auto& c : cases) {
    plat::SetToolkitLanguage(c.language);
    std::vector<std::string> shown;
    plat::testing::SetLiveModalHook([&](const LiveModal& m) {
      shown = m.buttons;
      return c.yesNo[1];  // pressed by its translated text
    });
    EXPECT_EQ(plat::MessageBox(w, "?", "Kwadratorium", plat::kMbYesNo | plat::kMbIconQuestion),
              plat::kIdNo)
        << c.language;
    std::vector<std::string> expected = c.yesNo;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << c.language;
  }
}

TEST_F(ToolkitDialogTest, SaveDialogAsksAboutTheNameWithItsExtension) {
  const plat::Handle w = MakeWindow();
  char pattern[] = "/tmp/kw-save-dialog-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  std::ofstream(folder / "game.kwr") << "an older game";
  int fileDialogs = 0;
  std::vector<std::string> questions;
  plat::testing::SetLiveModalHook([&](const LiveModal& m) -> std::string {
    if (m.fileDialog) return ++fileDialogs <= 2 ? (folder / "game").string() : "";
    questions.push_back(m.text);
    return questions.size() == 1 ? "No" : "Yes";  // No goes back to the dialog
  });
  EXPECT_EQ(plat::GetSaveFileName(w, "Kwadratorium (*.kwr)", "*.kwr"),
            (folder / "game.kwr").string());
  EXPECT_EQ(fileDialogs, 2);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("game.kwr already exists"), std::string::npos) << questions[0];

  // A new name is not asked about.
  fileDialogs = 0;
  questions.clear();
  plat::testing::SetLiveModalHook([&](const LiveModal& m) -> std::string {
    if (m.fileDialog) return ++fileDialogs == 1 ? (folder / "other").string() : "";
    questions.push_back(m.text);
    return "No";
  });
  EXPECT_EQ(plat::GetSaveFileName(w, "Kwadratorium (*.kwr)", "*.kwr"),
            (folder / "other.kwr").string());
  EXPECT_TRUE(questions.empty());
  std::filesystem::remove_all(folder);
}

// A name that leads through a link, to a file that does not exist yet or through a folder, is
// asked about, naming the folder the file will really be in; without a question of the caller's,
// the toolkit's own asks about the link.
TEST_F(ToolkitDialogTest, SaveDialogNamesTheFolderALinkLeadsTo) {
  const plat::Handle w = MakeWindow();
  char pattern[] = "/tmp/kw-save-dialog-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::filesystem::path elsewhere = folder / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_symlink(elsewhere / "game.kwr", folder / "link");
  std::filesystem::create_symlink(elsewhere, folder / "folder link");
  const std::string linkQuestion = "%1 is in %2?";
  const struct {
    std::string typed, question;
    std::string asked;  // the question shown
  } cases[] = {
      {"link", linkQuestion, "link is in " + elsewhere.string() + "?"},
      {"folder link/game", linkQuestion, "game.kwr is in " + elsewhere.string() + "?"},
      {"link", "", "link already exists.\nDo you want to replace it?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " " + c.question);
    int fileDialogs = 0;
    std::vector<std::string> questions;
    plat::testing::SetLiveModalHook([&](const LiveModal& m) -> std::string {
      if (m.fileDialog) return ++fileDialogs == 1 ? (folder / c.typed).string() : "";
      questions.push_back(m.text);
      return "No";
    });
    EXPECT_EQ(plat::GetSaveFileName(w, "Kwadratorium (*.kwr)", "*.kwr", c.question), std::nullopt);
    EXPECT_EQ(questions, std::vector<std::string>{c.asked});
  }
  std::filesystem::remove_all(folder);
}

// The filter box shows the label with the pattern the dialog lists files by; a label that names
// no pattern gets the caller's.
TEST_F(ToolkitDialogTest, FileDialogsShowTheirFilter) {
  const plat::Handle w = MakeWindow();
  const struct {
    bool save;
    const char *label, *pattern, *shown;
  } cases[] = {
      {true, "Kwadratorium (*.kwr)", "*.kwr", "Kwadratorium (*.kwr)"},
      {false, "Kwadratorium (*.kwr)", "*.kwr", "Kwadratorium (*.kwr)"},
      {true, "Kwadratorium", "*.kwr", "Kwadratorium (*.kwr)"},
      {false, "Kwadratorium", "*.kwr", "Kwadratorium (*.kwr)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.save ? "save " : "open ") + c.label);
    std::vector<std::string> filters;
    plat::testing::SetLiveModalHook([&](const LiveModal& m) {
      if (m.fileDialog) filters.push_back(m.filter);
      return std::string();  // closed without a name
    });
    const std::optional<std::string> chosen = c.save ? plat::GetSaveFileName(w, c.label, c.pattern)
                                                     : plat::GetOpenFileName(w, c.label, c.pattern);
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(filters, std::vector<std::string>{c.shown});
  }
}

TEST(SaveNameRule, OnlyANewNameWithoutADotAfterItsFirstCharacterGetsTheExtension) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"/d/game", "/d/game.kwr"},     {"/d/.hidden", "/d/.hidden.kwr"},
               {"/d/game.", "/d/game."},       {"/d/a.txt", "/d/a.txt"},
               {"/d.x/game", "/d.x/game.kwr"}, {"/d/game.kwr", "/d/game.kwr"},
               {"game", "game.kwr"},           {"/dev/null", "/dev/null"}};
  for (const auto& c : cases) EXPECT_EQ(plat::CompleteSaveName(c.typed, "*.kwr"), c.saved);
}

}  // namespace
}  // namespace plat_test
