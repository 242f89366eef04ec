// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The described items and the menu bar as assistive technology sees them: the tree, the events a
// change raises, and the press actions.
#include "tests/platform/qt/platform_fixture.h"

namespace plat_test {
namespace {

using plat::AccessibleItem;
using plat::AccessibleRole;
using plat::testing::AccessibleTree;
using plat::testing::PressAccessible;
using plat::testing::TakeAccessibleEvents;
using Lines = std::vector<std::string>;

// The same numbers come back in the low word of the command messages, which is how the press test
// tells the two buttons apart.
constexpr int kNew = 40031, kUndo = 40035;

// Gives each test a window with a menu bar and a described list, and leaves both recordings empty,
// so that the events and messages a test reads come from its own changes.
class AccessibleTest : public PlatformTest {
 protected:
  void SetUp() override {
    // Recording starts before the window exists, so whatever its making raises is recorded too and
    // is thrown away with the rest at the end of SetUp.
    plat::testing::RecordAccessibleEvents();
    window_ = MakeWindow();
    ASSERT_TRUE(
        plat::CreateMenuBar(window_, {{kNew, "Neu", 0}, {kUndo, "", plat::kImageUndo, "Zurück"}}));
    // Undo is disabled here, before the events are emptied, so the tree shows it as disabled while
    // the tests see no event for it.
    plat::EnableMenuBarButton(window_, kUndo, false);
    // A table of two cells, a lit button, a text.
    items_ = {{.role = AccessibleRole::Table, .rect = {10, 10, 60, 35}, .name = "grid"},
              {.role = AccessibleRole::Cell,
               .rect = {10, 10, 35, 35},
               .name = "a",
               .description = "given",
               .parent = 0,
               .row = 0,
               .column = 0,
               .focused = true,
               .selected = true,
               .pressable = true},
              {.role = AccessibleRole::Cell,
               .rect = {35, 10, 60, 35},
               .name = "b",
               .parent = 0,
               .row = 0,
               .column = 1,
               .pressable = true},
              {.role = AccessibleRole::Button,
               .rect = {10, 240, 30, 260},
               .name = "1",
               .checked = true,
               .pressable = true},
              {.rect = {10, 200, 100, 220}, .name = "00:00:01"}};
    plat::SetAccessibleItems(window_, items_);
    plat::testing::ProcessEvents();
    // The event loop has run by now, so events still waiting from the first list have been raised
    // and are dropped here instead of turning up in a test.
    TakeAccessibleEvents();
    Log().clear();
  }
  // Hands over the whole list again, not a difference, then runs the event loop. The tests change
  // items_ first and call this before they read events.
  void Tell() {
    plat::SetAccessibleItems(window_, items_);
    plat::testing::ProcessEvents();
  }
  plat::Handle window_ = plat::kNone;
  // The order matters: parent is an index into this list (both cells name 0, the table), and the
  // tests change items by position: 1 and 2 are the cells, 3 the button, 4 the text.
  std::vector<AccessibleItem> items_;
};

TEST_F(AccessibleTest, ItemsAndMenuBarFormTheWindowsTree) {
  // A line starts with one blank for each level of depth. The described items come first, then the
  // menu bar as a toolbar, then a status bar whose notification carries the announcements.
  EXPECT_EQ(AccessibleTree(window_),
            (Lines{"table 'grid'", " cell 'a' (given) focused selected", " cell 'b'",
                   "button '1' checked", "text '00:00:01'", "toolbar ''", " button 'Neu'",
                   " button 'Zurück' disabled", "statusbar ''", " notification ''"}));
  EXPECT_TRUE(TakeAccessibleEvents().empty()) << "the first list comes with the window";
}

TEST_F(AccessibleTest, BurstOfChangesRaisesOneEventEachAndTheClockNone) {
  // Three lists are set with no event loop between them, and Tell sets a fourth. Cell b passes
  // through x and y, but the one NameChanged event carries z, its last name.
  for (const char* name : {"x", "y", "z"}) {
    items_[2].name = name;
    items_[4].name = std::string("00:00:0") + name;
    plat::SetAccessibleItems(window_, items_);
  }
  items_[1].focused = items_[1].selected = false;
  items_[2].focused = items_[2].selected = true;
  items_[3].checked = false;
  Tell();
  // The events follow the list: cell a loses the focus, then cell b tells name, state and focus in
  // that order, then the button. The clock, item 4, changed as well and is absent.
  EXPECT_EQ(TakeAccessibleEvents(),
            (Lines{"StateChanged cell 'a'", "NameChanged cell 'z'", "StateChanged cell 'z'",
                   "Focus cell 'z'", "StateChanged button '1'"}));
  items_[4].name = "00:00:09";
  Tell();
  EXPECT_TRUE(TakeAccessibleEvents().empty()) << "a static text changes silently";
  EXPECT_EQ(AccessibleTree(window_)[4], "text '00:00:09'") << "and reads afresh";
}

TEST_F(AccessibleTest, AlertIsAnnouncedWhenItAppearsAndGoesWhenItGoes) {
  items_.push_back({.role = AccessibleRole::Alert, .rect = {10, 100, 230, 150}, .name = "Done"});
  Tell();
  // Besides the two events of the alert itself, its name is shown through the notification, which
  // is the announcement.
  EXPECT_EQ(TakeAccessibleEvents(), (Lines{"ObjectCreated alert 'Done'", "ObjectShow alert 'Done'",
                                           "ObjectShow notification 'Done'"}));
  EXPECT_EQ(AccessibleTree(window_)[5], "alert 'Done'");
  items_.pop_back();
  Tell();
  EXPECT_EQ(AccessibleTree(window_)[5], "toolbar ''");
  EXPECT_TRUE(TakeAccessibleEvents().empty()) << "going is not news";
}

// A screen reader speaks of its own accord only what has the focus and what is announced, so
// the changes a player must hear are announced, once, and the focus tells the rest.
TEST_F(AccessibleTest, LiveTextIsAnnouncedWhenItChangesAndTheFocusTellsTheRest) {
  // The name stays "a" and only the live text changes, so the announcement is the sole event
  // although this cell has the focus.
  items_[1].live = "a now";
  Tell();
  EXPECT_EQ(TakeAccessibleEvents(), Lines{"ObjectShow notification 'a now'"});
  // In the burst test a renamed cell does raise NameChanged, but there it takes the focus in the
  // same change. Here cell a still has it.
  items_[2].name = "b renamed";
  Tell();
  EXPECT_TRUE(TakeAccessibleEvents().empty()) << "a Cell away from the focus changes silently";
  items_[1].focused = items_[1].selected = false;
  // Emptying a live text is a change too, yet it adds nothing to the events expected below.
  items_[1].live.clear();
  items_[2].focused = items_[2].selected = true;
  items_[2].live = "b";
  Tell();
  EXPECT_EQ(TakeAccessibleEvents(), (Lines{"StateChanged cell 'a'", "StateChanged cell 'b renamed'",
                                           "Focus cell 'b renamed'"}))
      << "the focus moved there and tells of it: no announcement besides";
  // Several at once make one announcement: the changes in list order, then what appeared.
  items_[2].live = "b changed";
  // Cell b has had the focus since the last change, so its new live text is announced this time.
  // It is joined with the text's "level" and the alert's name, with ". " between them.
  items_[4].live = "level";
  items_.push_back({.role = AccessibleRole::Alert, .rect = {10, 100, 230, 150}, .name = "Done"});
  Tell();
  EXPECT_EQ(TakeAccessibleEvents(), (Lines{"ObjectCreated alert 'Done'", "ObjectShow alert 'Done'",
                                           "ObjectShow notification 'b changed. level. Done'"}));
  // The live texts are still set in this list. An announcement follows a change of the text, not
  // its presence.
  Tell();
  EXPECT_TRUE(TakeAccessibleEvents().empty()) << "nothing changed, nothing to say";
}

TEST_F(AccessibleTest, PressTapsTheItemsCentreOnceTheCallerIsAnswered) {
  // A path counts children from 0 on each level: {0, 1} is the table's second child, cell b, and
  // {1} is the second item at the top level, button '1', although that is items_[3].
  ASSERT_TRUE(PressAccessible(window_, {0, 1}));
  ASSERT_TRUE(PressAccessible(window_, {1}));
  // A press is accepted at once, but its tap waits for the event loop, so nothing is logged yet.
  EXPECT_TRUE(Logged(plat::kMsgStylusDown).empty());
  plat::testing::ProcessEvents();
  const std::vector<Message> taps = Logged(plat::kMsgStylusDown);
  ASSERT_EQ(taps.size(), 2u);
  // The centre of {35, 10, 60, 35} is 47.5, 22.5, cut to 47, 22. The button's {10, 240, 30, 260}
  // gives 20, 250. The x goes into the low word.
  EXPECT_EQ(taps[0].lParam, plat::MakeLong(47, 22));
  EXPECT_EQ(taps[1].lParam, plat::MakeLong(20, 250));
  EXPECT_FALSE(PressAccessible(window_, {2})) << "a text has no press";
  items_[3].disabled = true;
  Tell();
  EXPECT_EQ(TakeAccessibleEvents(), Lines{"StateChanged button '1'"});
  // For a disabled button the call still returns true. The log was not cleared, so the count
  // staying at 2 shows that no third tap came.
  ASSERT_TRUE(PressAccessible(window_, {1}));
  plat::testing::ProcessEvents();
  EXPECT_EQ(Logged(plat::kMsgStylusDown).size(), 2u) << "a disabled button ignores presses";
}

TEST_F(AccessibleTest, MenuBarButtonsPressLikeATapAndTellTheirChanges) {
  // The table, the button and the text are 0 to 2 at the top level, so the toolbar is 3 and its
  // second button, Undo, is {3, 1}.
  ASSERT_TRUE(PressAccessible(window_, {3, 1}));
  plat::testing::ProcessEvents();
  EXPECT_TRUE(Logged(plat::kMsgCommand).empty()) << "Undo is disabled";
  plat::EnableMenuBarButton(window_, kUndo, true);
  // Undo has an image and no text, so its name is set by a call of its own, while the name of the
  // other button follows its text.
  plat::SetMenuBarButtonName(window_, kUndo, "Undo");
  plat::SetMenuBarButtonText(window_, kNew, "New");
  // These events are there without a run of the event loop. The first still says 'Zurück', because
  // the button was enabled before it was renamed.
  EXPECT_EQ(TakeAccessibleEvents(),
            (Lines{"StateChanged button 'Zurück'", "NameChanged button 'Undo'",
                   "NameChanged button 'New'"}));
  // Undo is pressed before New, against their order in the bar, so the commands below show that
  // presses keep their own order.
  ASSERT_TRUE(PressAccessible(window_, {3, 1}));
  ASSERT_TRUE(PressAccessible(window_, {3, 0}));
  plat::testing::ProcessEvents();
  const std::vector<Message> commands = Logged(plat::kMsgCommand);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(plat::LowWord(commands[0].wParam), static_cast<uint32_t>(kUndo));
  EXPECT_EQ(plat::LowWord(commands[1].wParam), static_cast<uint32_t>(kNew));
}

TEST_F(AccessibleTest, ItemsOfADestroyedWindowAreGone) {
  // The old handle stays in window_ on purpose: reading the tree through it gives an empty list,
  // and setting items through it raises no event.
  plat::DestroyWindow(window_);
  EXPECT_TRUE(AccessibleTree(window_).empty());
  plat::SetAccessibleItems(window_, items_);
  plat::testing::ProcessEvents();
  EXPECT_TRUE(TakeAccessibleEvents().empty());
}

}  // namespace
}  // namespace plat_test
