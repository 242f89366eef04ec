// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The menu bar's buttons: taps, enabling and labels.
#include "tests/platform/qt/platform_fixture.h"

namespace plat_test {
namespace {

using plat::IsMenuBarButtonEnabled;
using plat::testing::MenuBarButtonText;
using plat::testing::TapMenuBarButton;

// Taps the buttons of a menu bar by command number and checks which command messages reach the
// window's procedure. SetUp builds a window with two text buttons and two picture buttons, the
// fixture's recording procedure logs what arrives, and Commands picks the command numbers out of
// that log. The log is emptied once the bar stands, so what a test finds there arrived afterwards.
constexpr int kNew = 40031, kExtras = 40011, kUndo = 40035, kRedo = 40036;

class MenuBarTest : public PlatformTest {
 protected:
  void SetUp() override {
    window_ = MakeWindow();
    ASSERT_TRUE(plat::CreateMenuBar(window_, {{kNew, "Neu", 0},
                                              {kExtras, "Extras", 0},
                                              {kUndo, "", plat::kImageUndo},
                                              {kRedo, "", plat::kImageRedo}}));
    Log().clear();
  }
  std::vector<uint32_t> Commands() {
    std::vector<uint32_t> commands;
    // The command number is in the low word of wParam; the rest of the message is not looked at.
    for (const Message& m : Logged(plat::kMsgCommand)) commands.push_back(plat::LowWord(m.wParam));
    return commands;
  }
  plat::Handle window_ = plat::kNone;
};

TEST_F(MenuBarTest, TapSendsTheButtonsCommand) {
  for (int command : {kNew, kExtras, kUndo, kRedo}) TapMenuBarButton(window_, command);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{kNew, kExtras, kUndo, kRedo}));
}

TEST_F(MenuBarTest, DisabledButtonIgnoresTapsUntilEnabledAgain) {
  plat::EnableMenuBarButton(window_, kUndo, false);
  EXPECT_FALSE(IsMenuBarButtonEnabled(window_, kUndo));
  EXPECT_TRUE(IsMenuBarButtonEnabled(window_, kRedo));
  TapMenuBarButton(window_, kUndo);
  EXPECT_TRUE(Commands().empty());
  plat::EnableMenuBarButton(window_, kUndo, true);
  TapMenuBarButton(window_, kUndo);
  // The log was not emptied in between, so a single entry also proves that the tap on the disabled
  // button was dropped and not delivered late.
  EXPECT_EQ(Commands(), std::vector<uint32_t>{kUndo});
}

TEST_F(MenuBarTest, RelabelledButtonKeepsItsCommandAndItsNeighbours) {
  EXPECT_EQ(MenuBarButtonText(window_, kNew), "Neu");
  plat::SetMenuBarButtonText(window_, kNew, "New game, longer");
  EXPECT_EQ(MenuBarButtonText(window_, kNew), "New game, longer");
  EXPECT_EQ(MenuBarButtonText(window_, kExtras), "Extras");
  TapMenuBarButton(window_, kNew);
  TapMenuBarButton(window_, kExtras);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{kNew, kExtras}));
}

TEST_F(MenuBarTest, WithoutABarEveryOperationDoesNothing) {
  plat::DestroyMenuBar(window_);
  EXPECT_EQ(plat::GetMenuBarRect(window_), plat::Rect{});
  plat::EnableMenuBarButton(window_, kUndo, true);
  plat::SetMenuBarButtonText(window_, kNew, "New");
  TapMenuBarButton(window_, kNew);
  // Enabling had been asked for just above, but without a bar there is no button to remember it.
  EXPECT_FALSE(IsMenuBarButtonEnabled(window_, kUndo));
  EXPECT_EQ(MenuBarButtonText(window_, kNew), "");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, BarThatCannotBeBuiltIsRefused) {
  EXPECT_FALSE(plat::CreateMenuBar(window_, {{1, "Again", 0}})) << "a window has one bar";
  EXPECT_FALSE(plat::CreateMenuBar(plat::kNone, {{1, "x", 0}}));
  plat::DestroyWindow(window_);
  // The new window has no bar yet, so the refusal below comes from the image number and not from
  // the rule of one bar per window.
  const plat::Handle other = MakeWindow();
  EXPECT_FALSE(plat::CreateMenuBar(other, {{1, "", 99}})) << "an image that does not exist";
}

}  // namespace
}  // namespace plat_test
