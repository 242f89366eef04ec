// The main window: its place on the emulated screen, the messages it gets and from where.
#include "tests/screen/platform_fixture.h"

namespace plat_test {
namespace {

using plat::MakeLong;

// Fixture for the window tests. Its brush must outlive the procedure that ShowErasingIn installs:
// the lambda captures this and reads brush_ at each erase, so a zoom change after the first show
// still fills with it.
class WindowTest : public PlatformTest {
 protected:
  // Shows the window with a procedure that erases its background in the colour.
  void ShowErasingIn(plat::Handle w, plat::Color color) {
    brush_ = plat::CreateSolidBrush(color);
    Reaction() = [this, w](const Message& m) {
      if (m.msg != plat::kMsgEraseBackground) return false;
      plat::FillRect(static_cast<plat::Dc>(m.wParam), plat::GetClientRect(w), brush_);
      return true;
    };
    plat::ShowWindow(w);
    plat::UpdateWindow(w);
  }
  // The base goes first, so that an erase during its teardown would still find a live brush. Tests
  // that never call ShowErasingIn pass 0 to DeleteObject here.
  void TearDown() override {
    PlatformTest::TearDown();
    plat::DeleteObject(brush_);
  }
  plat::Object brush_ = 0;
};

// On the 240 by 320 screen the title strip takes rows 0 to 25 and the menu bar rows 294 to 319.
// The test itself shrinks the window to make room for the bar, which leaves 294 - 26 = 268 client
// rows.
TEST_F(WindowTest, CoversTheScreenBelowTheTitleStripAndFitsAboveTheMenuBar) {
  const plat::Handle w = MakeWindow();
  ASSERT_NE(w, plat::kNone);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front().msg, plat::kMsgCreate) << "create is sent before creation returns";
  EXPECT_EQ(plat::GetWindowRect(w), (plat::Rect{0, 26, 240, 320}));
  EXPECT_EQ(plat::GetMenuBarRect(w), plat::Rect{}) << "no menu bar yet";
  ASSERT_TRUE(plat::CreateMenuBar(w, {{100, "File", 0}}));
  EXPECT_EQ(plat::GetMenuBarRect(w), (plat::Rect{0, 294, 240, 320}));
  plat::MoveWindow(w, {0, 26, 240, 294});
  EXPECT_EQ(plat::GetWindowRect(w), (plat::Rect{0, 26, 240, 294}));
  EXPECT_EQ(plat::GetClientRect(w), (plat::Rect{0, 0, 240, 268}));
}

TEST_F(WindowTest, UnknownClassMakesNoWindow) {
  EXPECT_EQ(plat::CreateMainWindow("NoSuchClass", "x"), plat::kNone);
}

TEST_F(WindowTest, FirstShowErasesThenPaintsEverythingOnce) {
  // With UpdateWindow, the event loop run afterwards must not add a second painting; without it,
  // the event loop alone has to bring the same two messages. Each round makes a window of its own,
  // because a repeated show paints nothing.
  for (bool update : {true, false}) {
    SCOPED_TRACE(update ? "UpdateWindow" : "event loop");
    const plat::Handle w = MakeWindow();
    Log().clear();
    plat::ShowWindow(w);
    EXPECT_TRUE(Log().empty()) << "nothing painted before the update";
    if (update) plat::UpdateWindow(w);
    plat::testing::ProcessEvents();
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].msg, plat::kMsgEraseBackground);
    EXPECT_NE(Log()[0].wParam, 0u) << "a drawing context for the window";
    EXPECT_EQ(Log()[1].msg, plat::kMsgPaint);
    EXPECT_EQ(Log()[1].lParam, 0u);
    Log().clear();
    plat::ShowWindow(w);
    plat::UpdateWindow(w);
    plat::testing::ProcessEvents();
    EXPECT_TRUE(Log().empty()) << "a second show changes nothing";
  }
}

TEST_F(WindowTest, EraseBackgroundContextDrawsIntoTheWindow) {
  const plat::Handle w = MakeWindow();
  ShowErasingIn(w, 0x123456);
  EXPECT_EQ(plat::testing::ClientPixel(w, 0, 0), 0x123456u);
  EXPECT_EQ(plat::testing::ClientPixel(w, 239, 293), 0x123456u);
}

TEST_F(WindowTest, SendIsImmediatePostWaitsForTheEventLoopInOrder) {
  const plat::Handle w = MakeWindow();
  Log().clear();
  Reaction() = [](const Message& m) { return m.msg >= 0x400; };
  plat::PostMessage(w, 0x401, 1, 2);
  plat::PostMessage(w, 0x402, 3, 4);
  EXPECT_TRUE(Log().empty());
  // Sent last but logged first, because the send runs the window procedure before it returns. The
  // log ends up as 0x403, 0x401, 0x402.
  plat::SendMessage(w, 0x403, 5, 6);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].msg, 0x403u);
  plat::testing::ProcessEvents();
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[1].msg, 0x401u);
  EXPECT_EQ(Log()[1].wParam, 1u);
  EXPECT_EQ(Log()[1].lParam, 2u);
  EXPECT_EQ(Log()[2].msg, 0x402u);
}

TEST_F(WindowTest, MessageLoopTranslatesTheAcceleratorAndEndsWithTheQuitCode) {
  const plat::Handle w = MakeWindow();
  plat::ShowWindow(w);
  plat::UpdateWindow(w);
  Log().clear();
  // Inside the loop: a plain A, then Ctrl+A; the command ends the loop.
  Reaction() = [w](const Message& m) {
    // The keys are pressed from inside a message handler because the accelerator table counts only
    // while RunMessageLoop runs. Message 0x400 is posted beforehand and waits in the queue until
    // the loop takes it.
    if (m.msg == 0x400) {
      plat::testing::KeyPress(w, 'A', false);
      plat::testing::KeyPress(w, 'A', true);
      return true;
    }
    if (m.msg == plat::kMsgCommand) plat::PostQuitMessage(7);
    return m.msg == plat::kMsgCommand;
  };
  plat::PostMessage(w, 0x400, 0, 0);
  // Only Ctrl+A matches the entry, so a single command arrives, and the quit code 7 posted by its
  // handler becomes the loop's result.
  EXPECT_EQ(plat::RunMessageLoop(w, {{true, 'A', 40003}}), 7);
  const std::vector<Message> commands = Logged(plat::kMsgCommand);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(plat::LowWord(commands[0].wParam), 40003u);
  // Outside the loop the table is not consulted.
  Log().clear();
  plat::testing::KeyPress(w, 'A', true);
  EXPECT_TRUE(Logged(plat::kMsgCommand).empty());
}

TEST_F(WindowTest, KeysReachTheWindowAsKeyDownWithTheirModifiers) {
  const plat::Handle w = MakeWindow();
  plat::ShowWindow(w);
  const struct {
    uint32_t key, modifiers;
  } keys[] = {{'0', 0},
              {'9', 0},
              {plat::kKeyNumpad0 + 7, 0},
              {plat::kKeyLeft, 0},
              {plat::kKeyUp, 0},
              {plat::kKeyRight, 0},
              {plat::kKeyDown, plat::kModShift},
              {plat::kKeyDelete, 0},
              {plat::kKeyBack, 0},
              {'Z', plat::kModCtrl | plat::kModShift},
              {'Y', plat::kModCtrl | plat::kModAlt}};
  for (const auto& k : keys) {
    Log().clear();
    plat::testing::PressKey(w, k.key, k.modifiers);
    const std::vector<Message> down = Logged(plat::kMsgKeyDown);
    ASSERT_EQ(down.size(), 1u) << k.key;
    EXPECT_EQ(down[0].wParam, k.key);
    EXPECT_EQ(down[0].lParam, k.modifiers) << k.key;
  }
  // With a dialog over the window, its keys stay with the dialog.
  plat::testing::SetDialogHook([w](plat::Handle dialog, int) {
    // Runs while the DialogBox call below is open, so the hook has to be set before that call, and
    // it ends the dialog itself so that the call can return.
    Log().clear();
    plat::testing::PressKey(w, '5');
    EXPECT_TRUE(Logged(plat::kMsgKeyDown).empty());
    plat::EndDialog(dialog, 0);
  });
  plat::DialogBox(w, {1, "", 100, 100, {}}, nullptr);
}

TEST_F(WindowTest, QuitPostedBeforeTheLoopEndsItAtOnce) {
  const plat::Handle w = MakeWindow();
  plat::PostQuitMessage(3);
  // Event processing between the post and the loop must not swallow the quit request;
  // RunMessageLoop still has to find it and return 3.
  plat::testing::ProcessEvents();
  EXPECT_EQ(plat::RunMessageLoop(w, {}), 3);
}

struct StylusCase {
  int zoom, x, y;
};

class StylusTest : public PlatformTest, public ::testing::WithParamInterface<StylusCase> {};

TEST_P(StylusTest, PressReachesTheWindowInClientPixels) {
  const StylusCase c = GetParam();
  const plat::Handle w = MakeWindow();
  // Leaves the client area 268 rows high, so y = 267 is its last row and the strip below is free
  // for the second half of the test.
  plat::MoveWindow(w, {0, 26, 240, 294});
  plat::ShowWindow(w);
  plat::testing::SetZoom(w, c.zoom);
  Log().clear();
  plat::testing::StylusDown(w, c.x, c.y);
  const std::vector<Message> presses = Logged(plat::kMsgStylusDown);
  ASSERT_EQ(presses.size(), 1u);
  // The x coordinate travels in the low word and y in the high word, unscaled: a press at 17, 101
  // under zoom 2 must arrive as 17 and 101.
  EXPECT_EQ(plat::LowWord(presses[0].lParam), static_cast<uint32_t>(c.x));
  EXPECT_EQ(plat::HighWord(presses[0].lParam), static_cast<uint32_t>(c.y));
  // Below the client area (where the menu bar is) nothing reaches the window.
  Log().clear();
  // The remainder keeps y within the 26 rows under the client area, 268 to 293: 101 gives 268 + 23
  // = 291.
  plat::testing::StylusDown(w, c.x, 268 + c.y % 26);
  EXPECT_TRUE(Logged(plat::kMsgStylusDown).empty());
}

INSTANTIATE_TEST_SUITE_P(Points, StylusTest,
                         ::testing::Values(StylusCase{1, 0, 0}, StylusCase{1, 239, 267},
                                           StylusCase{2, 0, 0}, StylusCase{2, 17, 101},
                                           StylusCase{2, 239, 267}, StylusCase{3, 120, 200}),
                         [](const ::testing::TestParamInfo<StylusCase>& info) {
                           const StylusCase& c = info.param;
                           return "zoom" + std::to_string(c.zoom) + "_at_" + std::to_string(c.x) +
                                  "_" + std::to_string(c.y);
                         });

TEST_F(WindowTest, ZoomChangeRedrawsEverythingAtTheNewSize) {
  const plat::Handle w = MakeWindow();
  EXPECT_EQ(plat::testing::Zoom(w), 2);
  ShowErasingIn(w, 0x808080);
  Log().clear();
  plat::testing::SetZoom(w, 3);
  EXPECT_EQ(plat::testing::Zoom(w), 3);
  // No event loop runs in between, so SetZoom has to redraw before it returns. The pixel checked
  // below keeps its client coordinates at the new zoom.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].msg, plat::kMsgEraseBackground);
  EXPECT_EQ(Log()[1].msg, plat::kMsgPaint);
  EXPECT_EQ(Log()[1].lParam, 0u);
  EXPECT_EQ(plat::testing::ClientPixel(w, 239, 293), 0x808080u);
}

// The side that leaves less room decides: 500 by 2000 has height to spare, but its width limits
// the zoom to 1. At 320 by 240 not even 320 rows fit, yet the zoom stays 1.
TEST(StartZoom, LargestWholeZoomWithinFourFifthsOfTheScreenNeverBelowOne) {
  const struct {
    plat::Size available;
    int zoom;
  } cases[] = {{{1024, 768}, 2},  {{800, 600}, 1},   {{1920, 1050}, 2}, {{2560, 1410}, 3},
               {{3840, 2130}, 5}, {{1280, 2000}, 4}, {{320, 240}, 1},   {{500, 2000}, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(plat::testing::StartZoomFor(c.available), c.zoom)
        << c.available.width << "x" << c.available.height;
}

TEST_F(WindowTest, CloseDestroysTheWindowThroughTheDefaultProcessing) {
  const plat::Handle w = MakeWindow();
  Log().clear();
  plat::SendMessage(w, plat::kMsgClose, 0, 0);
  // This test sets no reaction, so the close goes on to the default processing, which destroys the
  // window: the log holds the close, then the destroy.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].msg, plat::kMsgDestroy);
  EXPECT_EQ(plat::GetWindowRect(w), plat::Rect{});
  Log().clear();
  plat::SendMessage(w, 0x400, 0, 0);
  plat::testing::StylusDown(w, 5, 5);
  EXPECT_TRUE(Log().empty()) << "a destroyed window gets nothing";
}

TEST_F(WindowTest, TimerTicksWithItsIdentifier) {
  const plat::Handle w = MakeWindow();
  plat::SetTimer(w, 1, 5);
  // The bound of 2000 rounds turns a timer that never ticks into a failed assertion below instead
  // of an endless loop.
  for (int round = 0; round < 2000 && Logged(plat::kMsgTimer).size() < 2; ++round)
    WaitAndProcessEvents();
  const std::vector<Message> ticks = Logged(plat::kMsgTimer);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].wParam, 1u);
}

TEST_F(WindowTest, ScreenQueriesReportTheEmulatedScreenUnlessToldOtherwise) {
  EXPECT_EQ(plat::QueryRawFrameBuffer(), std::nullopt);
  EXPECT_EQ(plat::GetScreenMetrics(), (plat::Size{240, 320}));
  // The first argument sets what the raw query reports, the second the size the program sees;
  // std::nullopt means there is no raw size to report.
  plat::testing::EmulateScreen(plat::Size{480, 640}, {240, 320});
  EXPECT_EQ(plat::QueryRawFrameBuffer(), (plat::Size{480, 640}));
  plat::testing::EmulateScreen(std::nullopt, {240, 320});
  EXPECT_EQ(plat::QueryRawFrameBuffer(), std::nullopt);
}

}  // namespace
}  // namespace plat_test
