// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The main window: its place on the emulated screen, the messages it gets and from where.
#include "tests/platform/qt/platform_fixture.h"

namespace plat_test {
namespace {

using plat::MakeLong;

// Adds a window procedure that fills the background in one colour, for tests that read pixels
// back.
class WindowTest : public PlatformTest {
 protected:
  // Shows the window with a procedure that erases its background in the colour.
  void ShowErasingIn(plat::Handle w, plat::Color color) {
    // The brush is a member because the procedure uses it again at each later erase, for example
    // after a change of scale. There is room for one handle, so call this once in a test.
    brush_ = plat::CreateSolidBrush(color);
    // True means that the message is dealt with. The others return false and go on to the default
    // processing.
    Reaction() = [this, w](const Message& m) {
      if (m.msg != plat::kMsgEraseBackground) return false;
      plat::FillRect(static_cast<plat::Dc>(m.wParam), plat::GetClientRect(w), brush_);
      return true;
    };
    // Showing alone paints nothing. The update makes the window erase and paint before this
    // returns, so the pixels can be read without running the event loop.
    plat::ShowWindow(w);
    plat::UpdateWindow(w);
  }
  void TearDown() override {
    // The base class tears down first and the brush goes last, so an erase during that teardown
    // would still find it. In a test that made no brush, brush_ is still 0.
    PlatformTest::TearDown();
    plat::DeleteObject(brush_);
  }
  plat::Object brush_ = 0;
};

TEST_F(WindowTest, CoversTheScreenBelowTheTitleStripAndFitsAboveTheMenuBar) {
  const plat::Handle w = MakeWindow();
  ASSERT_NE(w, plat::kNone);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front().msg, plat::kMsgCreate) << "create is sent before creation returns";
  // The emulated screen is 240 × 320 and its title strip takes the top 26 rows, which leaves a
  // window 294 high.
  EXPECT_EQ(plat::GetWindowRect(w), (plat::Rect{0, 26, 240, 320}));
  EXPECT_EQ(plat::GetMenuBarRect(w), plat::Rect{}) << "no menu bar yet";
  ASSERT_TRUE(plat::CreateMenuBar(w, {{100, "File", 0}}));
  // The bar lies on the lowest 26 rows of the screen, 294 to 320, and so over the window until the
  // window is moved.
  EXPECT_EQ(plat::GetMenuBarRect(w), (plat::Rect{0, 294, 240, 320}));
  plat::MoveWindow(w, {0, 26, 240, 294});
  EXPECT_EQ(plat::GetWindowRect(w), (plat::Rect{0, 26, 240, 294}));
  // Client coordinates start at 0, 0 whatever the window's place: 294 - 26 = 268 rows.
  EXPECT_EQ(plat::GetClientRect(w), (plat::Rect{0, 0, 240, 268}));
}

TEST_F(WindowTest, UnknownClassMakesNoWindow) {
  // The window class must be known beforehand. An unknown name gives kNone, not a window with some
  // default procedure.
  EXPECT_EQ(plat::CreateMainWindow("NoSuchClass", "x"), plat::kNone);
}

// The program has one main window: another is made only once the first is gone, and the first's
// handle then finds nothing.
TEST_F(WindowTest, OneMainWindowAtATime) {
  const plat::Handle first = MakeWindow();
  ASSERT_NE(first, plat::kNone);
  EXPECT_EQ(MakeWindow(), plat::kNone) << "a second one while the first is alive";
  EXPECT_NE(plat::GetClientRect(first), plat::Rect{}) << "and the first is untouched";
  plat::DestroyWindow(first);
  const plat::Handle second = MakeWindow();
  ASSERT_NE(second, plat::kNone);
  // Handles are not reused here, so a handle kept from the first window can't reach the second by
  // mistake.
  EXPECT_NE(second, first);
  EXPECT_EQ(plat::GetClientRect(first), plat::Rect{});
  EXPECT_NE(plat::GetClientRect(second), plat::Rect{});
}

TEST_F(WindowTest, FirstShowErasesThenPaintsEverythingOnce) {
  // The first paint has two ways to happen: at once through UpdateWindow, or later in the event
  // loop. Both rounds must end with one erase followed by one paint.
  for (bool update : {true, false}) {
    SCOPED_TRACE(update ? "UpdateWindow" : "event loop");
    const plat::Handle w = MakeWindow();
    Log().clear();
    plat::ShowWindow(w);
    EXPECT_TRUE(Log().empty()) << "nothing painted before the update";
    if (update) plat::UpdateWindow(w);
    // This runs in both rounds. After an UpdateWindow it would bring out a second paint still
    // waiting in the queue.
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
    // The next round makes a window again, which works only once this one is gone.
    plat::DestroyWindow(w);
  }
}

TEST_F(WindowTest, EraseBackgroundContextDrawsIntoTheWindow) {
  const plat::Handle w = MakeWindow();
  ShowErasingIn(w, 0x123456);
  EXPECT_EQ(plat::testing::ClientPixel(w, 0, 0), 0x123456u);
  // Without a menu bar the client area is 240 × 294, so this is its last pixel, in the corner
  // opposite to 0, 0.
  EXPECT_EQ(plat::testing::ClientPixel(w, 239, 293), 0x123456u);
}

TEST_F(WindowTest, SendIsImmediatePostWaitsForTheEventLoopInOrder) {
  const plat::Handle w = MakeWindow();
  Log().clear();
  // Only messages from 0x400 up are taken here, which covers the three that the test uses.
  Reaction() = [](const Message& m) { return m.msg >= 0x400; };
  plat::PostMessage(w, 0x401, 1, 2);
  plat::PostMessage(w, 0x402, 3, 4);
  EXPECT_TRUE(Log().empty());
  // Sent after the two posts but logged before them. The log therefore reads 0x403, 0x401, 0x402,
  // and a post keeps its place only among posts.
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
    // The accelerator table is an argument of RunMessageLoop, so the keys must be pressed while
    // that call runs. The message posted below is the way in.
    if (m.msg == 0x400) {
      plat::testing::KeyPress(w, 'A', false);
      plat::testing::KeyPress(w, 'A', true);
      return true;
    }
    // The number given here is what RunMessageLoop returns. The test has no other way out of the
    // loop.
    if (m.msg == plat::kMsgCommand) plat::PostQuitMessage(7);
    return m.msg == plat::kMsgCommand;
  };
  plat::PostMessage(w, 0x400, 0, 0);
  // The entry asks for Ctrl, so the plain A must not match. One command, not two, proves it.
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
              {plat::kKeyTab, 0},
              {plat::kKeyTab, plat::kModShift},
              {'Z', plat::kModCtrl | plat::kModShift},
              {'Y', plat::kModCtrl | plat::kModAlt}};
  // For each key the log must hold exactly one key message, with the key in wParam and the
  // modifiers, or 0, in lParam.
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
  // Events are processed between the post and the loop, so the quit must outlast that and still be
  // found when the loop starts.
  plat::testing::ProcessEvents();
  EXPECT_EQ(plat::RunMessageLoop(w, {}), 3);
}

// A zoom and a point in client pixels. The point must lie in the 240 × 268 area above the menu bar
// strip, so x goes to 239 and y to 267.
struct StylusCase {
  int zoom, x, y;
};

class StylusTest : public PlatformTest, public ::testing::WithParamInterface<StylusCase> {};

TEST_P(StylusTest, PressReachesTheWindowInClientPixels) {
  const StylusCase c = GetParam();
  const plat::Handle w = MakeWindow();
  // This leaves the strip of the menu bar free, so the client area ends at row 268. No bar is made
  // in this test.
  plat::MoveWindow(w, {0, 26, 240, 294});
  plat::ShowWindow(w);
  plat::testing::SetZoom(w, c.zoom);
  Log().clear();
  // The point is given in client pixels, so the same numbers must come back at each zoom.
  plat::testing::StylusDown(w, c.x, c.y);
  const std::vector<Message> presses = Logged(plat::kMsgStylusDown);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(plat::LowWord(presses[0].lParam), static_cast<uint32_t>(c.x));
  EXPECT_EQ(plat::HighWord(presses[0].lParam), static_cast<uint32_t>(c.y));
  // Below the client area (where the menu bar is) nothing reaches the window.
  Log().clear();
  // The remainder keeps the row within 268 to 293, the 26 rows of the strip: y = 200 gives 268 +
  // 18 = 286.
  plat::testing::StylusDown(w, c.x, 268 + c.y % 26);
  EXPECT_TRUE(Logged(plat::kMsgStylusDown).empty());
}

// The first and the last client pixel are among the points, as errors of one pixel show there
// first. The numbers go into the test names, such as zoom2_at_17_101, where a minus sign would not
// be allowed.
INSTANTIATE_TEST_SUITE_P(Points, StylusTest,
                         ::testing::Values(StylusCase{1, 0, 0}, StylusCase{1, 239, 267},
                                           StylusCase{2, 0, 0}, StylusCase{2, 17, 101},
                                           StylusCase{2, 239, 267}, StylusCase{3, 120, 200}),
                         [](const ::testing::TestParamInfo<StylusCase>& info) {
                           const StylusCase& c = info.param;
                           return "zoom" + std::to_string(c.zoom) + "_at_" + std::to_string(c.x) +
                                  "_" + std::to_string(c.y);
                         });

// At any size, a press on a device pixel reaches the window as the client pixel drawn on it: every
// column (then every row) is painted in a colour of its own, and every device pixel across the
// picture is pressed. The sizes give whole and fractional scales.
TEST_F(WindowTest, PressLandsOnTheClientPixelDrawnUnderItAtAnyScale) {
  const plat::Handle w = MakeWindow();
  plat::MoveWindow(w, {0, 26, 240, 294});
  plat::ShowWindow(w);
  for (const plat::Size size : {plat::Size{480, 588}, plat::Size{300, 368}, plat::Size{333, 410},
                                plat::Size{517, 700}, plat::Size{1000, 641}}) {
    plat::testing::ResizeWindow(w, size);
    // The scale is the smaller of width / 240 and height / 294: 480 × 588 gives 2, and 300 × 368
    // gives 300 / 240 = 1.25.
    const double scale = plat::testing::Scale(w);
    SCOPED_TRACE("scale " + std::to_string(scale));
    for (const bool columns : {true, false}) {
      const int count = columns ? 240 : 268;
      plat::Dc dc = plat::BeginPaint(w);
      std::vector<plat::Object> brushes;
      for (int i = 0; i < count; ++i) {
        // Strip i gets the colour (i + 1) << 8. The 1 keeps strip 0 apart from black, and the last
        // row still fits: 268 << 8 is 0x10C00.
        brushes.push_back(plat::CreateSolidBrush(static_cast<plat::Color>(i + 1) << 8));
        plat::FillRect(dc, columns ? plat::Rect{i, 0, i + 1, 268} : plat::Rect{0, i, 240, i + 1},
                       brushes.back());
      }
      plat::EndPaint(w, dc);
      // The brushes are kept until the painting has ended and are then deleted, so one pass holds
      // up to 268 of them at a time.
      for (plat::Object b : brushes) plat::DeleteObject(b);
      const plat::Size frame = plat::testing::FrameSize(w);
      const int across = columns ? frame.width : frame.height;
      int mismatches = 0;
      for (int d = 0; d < across; ++d) {
        // The walk goes along one axis, while the other coordinate stays in the middle of the
        // picture, so it crosses every strip.
        const int x = columns ? d : frame.width / 2, y = columns ? frame.height / 2 : d;
        // Undoes the colour rule: 0x10C00 >> 8 is 268, less 1 is row 267. A black pixel would give
        // -1, which no press can match.
        const int drawn = static_cast<int>(plat::testing::FramePixel(w, x, y) >> 8) - 1;
        Log().clear();
        plat::testing::StylusDownAtPixel(w, x, y);
        const std::vector<Message> presses = Logged(plat::kMsgStylusDown);
        ASSERT_EQ(presses.size(), 1u) << "device pixel " << d;
        const uint32_t pressed =
            columns ? plat::LowWord(presses[0].lParam) : plat::HighWord(presses[0].lParam);
        mismatches += static_cast<int>(pressed) != drawn;
        EXPECT_EQ(static_cast<int>(pressed), drawn) << (columns ? "x " : "y ") << d;
        // Gives up at the fourth mismatch. A wrong scale would otherwise report a failure for
        // nearly every device pixel.
        if (mismatches > 3) return;
      }
    }
  }
}

TEST_F(WindowTest, ScaleChangeRedrawsEverythingAtTheNewSizeAWiderWindowOnlyCentres) {
  const plat::Handle w = MakeWindow();
  ShowErasingIn(w, 0x808080);
  Log().clear();
  // The redraw comes within this call: the log is read right after it, with no run of the event
  // loop.
  plat::testing::SetZoom(w, 3);
  EXPECT_EQ(plat::testing::Scale(w), 3);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].msg, plat::kMsgEraseBackground);
  EXPECT_EQ(Log()[1].msg, plat::kMsgPaint);
  EXPECT_EQ(Log()[1].lParam, 0u);
  EXPECT_EQ(plat::testing::ClientPixel(w, 239, 293), 0x808080u);
  Log().clear();
  // The height of 882 is exactly 294 × 3 and holds the scale at 3. The extra width only moves the
  // picture, so nothing has to be painted.
  plat::testing::ResizeWindow(w, {1000, 294 * 3});
  EXPECT_EQ(plat::testing::Scale(w), 3);
  EXPECT_TRUE(Log().empty()) << "the same picture, only further right";
  // Now the height allows only 700 / 294, about 2.38. The scale changes, and the program has to
  // paint once more.
  plat::testing::ResizeWindow(w, {1000, 700});
  EXPECT_DOUBLE_EQ(plat::testing::Scale(w), 700.0 / 294);
  EXPECT_EQ(Logged(plat::kMsgPaint).size(), 1u);
}

TEST(ScreenFit, LargestPictureKeepingItsShapeCentredInDevicePixels) {
  // The scale is the smaller of width / 240 and height / 294 in device pixels, but at least 1. The
  // rest is halved for the margins: 640 × 480 at 1.25 is 800 × 600, the scale 600 / 294 makes the
  // picture 490 wide, and (800 - 490) / 2 = 155. Half a pixel is dropped, as in 349 / 2 = 174.
  const struct {
    plat::Size window;  // desktop pixels
    double ratio;       // device pixels per desktop pixel
    double scale;
    int left, top;
  } cases[] = {
      {{480, 588}, 1, 2, 0, 0},
      {{240, 294}, 1, 1, 0, 0},
      {{700, 900}, 1, 700.0 / 240, 0, 21},      // 858 high
      {{1920, 1050}, 1, 1050.0 / 294, 531, 0},  // maximised: 857 wide
      {{500, 600}, 1, 600.0 / 294, 5, 0},       // just over zoom 2: 490 wide
      {{640, 480}, 1.25, 600.0 / 294, 155, 0},  // 800 × 600 device pixels
      {{400, 400}, 1.25, 500.0 / 294, 46, 0},   // 408 wide
      {{320, 392}, 1.5, 2, 0, 0},               // zoom 2 in device pixels
      {{400, 400}, 1.5, 600.0 / 294, 55, 0},    //
      {{300, 600}, 1.5, 450.0 / 240, 0, 174},   // tall: 551 high
      {{240, 294}, 2, 2, 0, 0},                 //
      {{960, 540}, 2, 1080.0 / 294, 519, 0},    // full screen at 1920 × 1080
      {{100, 100}, 2, 1, 0, 0},                 // smaller than zoom 1: cut, not shrunk
  };
  for (const auto& c : cases) {
    const plat::testing::ScreenFit fit = plat::testing::FitFor(c.window, c.ratio);
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height) + " at " +
                 std::to_string(c.ratio));
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.left, c.left);
    // A margin doesn't go below 0: in the last case 200 device pixels are less than the 240 of the
    // picture, and left is still 0.
    EXPECT_EQ(fit.top, c.top);
  }
}

TEST(StartSize, ThreeQuartersOfTheAvailableDeviceHeightNeverBelowZoomOneOrTheUnscaledSize) {
  // For example, 1000 × 700 at 1.25 is 1250 × 875 device pixels. Three quarters of the height is
  // 656, the width to it 656 × 240 / 294, rounded 536. Divided by 1.25 and rounded up, that is 429
  // × 525. On the narrow 500 × 2000 screen the width sets the limit instead: 450, with 551 rows to
  // it.
  const struct {
    plat::Size available;  // desktop pixels
    double ratio;
    plat::Size window;  // desktop pixels
  } cases[] = {
      {{1024, 768}, 1, {470, 576}},    {{1920, 1050}, 1, {642, 787}},
      {{1536, 840}, 1.25, {514, 630}}, {{1280, 700}, 1.5, {428, 525}},
      {{960, 525}, 2, {321, 394}},     {{800, 600}, 1, {367, 450}},
      {{320, 240}, 1, {240, 294}},     {{320, 240}, 2, {147, 180}},
      {{500, 2000}, 1, {450, 551}},    {{3840, 2130}, 1, {1304, 1597}},
      {{1920, 1065}, 2, {652, 799}},   {{1000, 700}, 1.25, {429, 525}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.available.width) + "x" + std::to_string(c.available.height) +
                 " at " + std::to_string(c.ratio));
    const plat::Size window = plat::testing::StartSizeFor(c.available, c.ratio);
    EXPECT_EQ(window, c.window);
    // The same screen without scaling gives no larger window in device pixels.
    const plat::Size device{static_cast<int>(c.available.width * c.ratio),
                            static_cast<int>(c.available.height * c.ratio)};
    const plat::Size unscaled = plat::testing::StartSizeFor(device, 1);
    // Rounding up to desktop pixels is what keeps this true: 525 × 1.25 = 656.25 is not below 656,
    // while 524 × 1.25 = 655 would be.
    EXPECT_GE(window.width * c.ratio, unscaled.width);
    EXPECT_GE(window.height * c.ratio, unscaled.height);
    // Zoom 1 takes precedence over the screen's size: 320 × 240 at ratio 1 gets 294 rows, more
    // than the screen has.
    EXPECT_GE(window.height * c.ratio, 294);
  }
}

TEST_F(WindowTest, FullScreenFillsTheScreenAndLeavesItAsItWas) {
  const plat::Handle w = MakeWindow();
  plat::ShowWindow(w);
  plat::testing::ProcessEvents();
  const double windowed = plat::testing::Scale(w);
  // Leaving full screen without having entered it must change neither the state nor the scale.
  plat::SetFullScreen(w, false);
  plat::testing::ProcessEvents();
  EXPECT_FALSE(plat::IsFullScreen(w)) << "a window stays as it is";
  EXPECT_EQ(plat::testing::Scale(w), windowed);
  // The second round starts from what the first one left behind, so it fails if leaving full
  // screen doesn't put everything back.
  for (int round = 0; round < 2; ++round) {
    plat::SetFullScreen(w, true);
    plat::testing::ProcessEvents();
    EXPECT_TRUE(plat::IsFullScreen(w));
    // The test screen is 1024 × 768: the picture takes its whole height.
    EXPECT_DOUBLE_EQ(plat::testing::Scale(w), 768.0 / 294);
    plat::SetFullScreen(w, true);
    EXPECT_TRUE(plat::IsFullScreen(w)) << "asked twice, it stays";
    plat::SetFullScreen(w, false);
    plat::testing::ProcessEvents();
    EXPECT_FALSE(plat::IsFullScreen(w));
    EXPECT_EQ(plat::testing::Scale(w), windowed);
  }
}

// The keys of the desktop window are only reported: what they do is the program's to say. Under
// a dialog drawn over the window, F11 and Escape still reach it; the others stay with the dialog.
TEST_F(WindowTest, TheWindowsOwnKeysAreReportedAlsoUnderADialog) {
  const plat::Handle w = MakeWindow();
  plat::ShowWindow(w);
  plat::testing::ProcessEvents();
  const uint32_t keys[] = {plat::kKeyF10, plat::kKeyF11, plat::kKeyEscape};
  // Reads the log afresh at each call and keeps the order of the keys. It sees what was logged
  // since the last clear.
  auto reported = [&] {
    std::vector<uint32_t> codes;
    for (const Message& m : Logged(plat::kMsgKeyDown)) codes.push_back(m.wParam);
    return codes;
  };
  Log().clear();
  for (uint32_t key : keys) plat::testing::PressKey(w, key);
  EXPECT_EQ(reported(), (std::vector<uint32_t>{plat::kKeyF10, plat::kKeyF11, plat::kKeyEscape}));
  EXPECT_FALSE(plat::IsFullScreen(w)) << "the platform itself does nothing with them";

  std::vector<uint32_t> underDialog;
  plat::testing::SetDialogHook([&](plat::Handle dialog, int) {
    Log().clear();
    for (uint32_t key : keys) plat::testing::PressKey(w, key);
    // Taken while the dialog is still open, so that the list holds just the keys pressed over it.
    underDialog = reported();
    plat::EndDialog(dialog, 0);
  });
  plat::DialogTemplate tmpl{
      77, "Over", 100, 60, {{plat::ControlKind::PushButton, 1, "OK", 0, 10, 10, 40, 14}}};
  // The procedure answers false to everything, so it can't be what lets a key through or holds it
  // back.
  plat::DialogBox(w, tmpl, [](plat::Handle, uint32_t, uint32_t, uint32_t) { return false; });
  // F10 is missing: it reaches the window when no dialog is open, but not from under one.
  EXPECT_EQ(underDialog, (std::vector<uint32_t>{plat::kKeyF11, plat::kKeyEscape}));
}

TEST_F(WindowTest, CloseDestroysTheWindowThroughTheDefaultProcessing) {
  const plat::Handle w = MakeWindow();
  Log().clear();
  plat::SendMessage(w, plat::kMsgClose, 0, 0);
  // The first entry is the close message itself. No reaction takes it, so the default processing
  // destroys the window, which sends the second.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[1].msg, plat::kMsgDestroy);
  EXPECT_EQ(plat::GetWindowRect(w), plat::Rect{});
  Log().clear();
  // The old handle is used once more, for a sent message and for a press. Neither may reach the
  // procedure.
  plat::SendMessage(w, 0x400, 0, 0);
  plat::testing::StylusDown(w, 5, 5);
  EXPECT_TRUE(Log().empty()) << "a destroyed window gets nothing";
}

TEST_F(WindowTest, TimerTicksWithItsIdentifier) {
  const plat::Handle w = MakeWindow();
  plat::SetTimer(w, 1, 5);
  // The number of rounds is bounded, so a timer that doesn't tick fails the assertion below
  // instead of hanging the test. Two ticks show that it repeats.
  for (int round = 0; round < 2000 && Logged(plat::kMsgTimer).size() < 2; ++round)
    WaitAndProcessEvents();
  const std::vector<Message> ticks = Logged(plat::kMsgTimer);
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_EQ(ticks[0].wParam, 1u);
}

TEST_F(WindowTest, ScreenQueriesReportTheEmulatedScreenUnlessToldOtherwise) {
  EXPECT_EQ(plat::QueryRawFrameBuffer(), std::nullopt);
  EXPECT_EQ(plat::GetScreenMetrics(), (plat::Size{240, 320}));
  // The first size is the raw frame buffer, the second what the screen metrics report. They are
  // set apart, so the raw size can be twice the other. Without a first size the query answers
  // nullopt, as at the start.
  plat::testing::EmulateScreen(plat::Size{480, 640}, {240, 320});
  EXPECT_EQ(plat::QueryRawFrameBuffer(), (plat::Size{480, 640}));
  plat::testing::EmulateScreen(std::nullopt, {240, 320});
  EXPECT_EQ(plat::QueryRawFrameBuffer(), std::nullopt);
}

}  // namespace
}  // namespace plat_test
