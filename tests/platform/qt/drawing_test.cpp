// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Drawing into a window's framebuffer and into off-screen pictures, read back pixel by pixel.
#include <algorithm>
#include <cmath>

#include "tests/platform/qt/platform_fixture.h"

namespace plat_test {
namespace {

using plat::Color;
using plat::testing::ClientPixel;

// Draws shapes, text and pictures through the platform layer at several zooms, then reads pixels
// back and compares exact colours, run lengths and bounding boxes. The order throughout is to set
// the zoom or size, begin painting, draw, end painting, and then read. DrawingTest works in client
// coordinates, while ScaledShapesTest looks at device pixels, where rounding of line widths and
// positions shows. The later fixtures cover a dialog picture, the record of draw calls, memory
// pictures and the object count. The colours here differ from one another, so a pixel's value
// tells which drawing step produced it.
constexpr Color kBackground = 0x00FF00;
constexpr Color kFill = 0xFF0000;
constexpr Color kOutline = 0x0000FF;
constexpr Color kText = 0x000000;
constexpr Color kBk = 0x00FFFF;

// Runs each case once per zoom; the parameter is the zoom given to the window. Since the tests
// draw and read in client coordinates, the same expected numbers hold for each zoom.
class DrawingTest : public PlatformTest, public ::testing::WithParamInterface<int> {
 protected:
  // Leaves dc_ open with the whole client area painted in kBackground, so a pixel of another
  // colour comes from what the test drew. The zoom is set before painting begins, so that this
  // first fill is already made at the zoom under test.
  void SetUp() override {
    window_ = MakeWindow();
    plat::testing::SetZoom(window_, GetParam());
    background_ = plat::CreateSolidBrush(kBackground);
    fill_ = plat::CreateSolidBrush(kFill);
    thinPen_ = plat::CreatePen(1, kOutline);
    thickPen_ = plat::CreatePen(3, kOutline);
    font_ = plat::CreateFont({20, 700, false});
    dc_ = plat::BeginPaint(window_);
    plat::FillRect(dc_, plat::GetClientRect(window_), background_);
  }
  // The override hides the fixture's own TearDown, so it has to be called here: it destroys the
  // window, clears the hooks and empties the message log and drawing records for the next test.
  void TearDown() override {
    for (plat::Object o : {background_, fill_, thinPen_, thickPen_, font_}) plat::DeleteObject(o);
    PlatformTest::TearDown();
  }
  // Ends the painting that SetUp began. A test calls it once, after its last use of dc_ and before
  // its first look at a pixel.
  void Finish() { plat::EndPaint(window_, dc_); }

  // Columns in [left, right) of row y whose pixel is exactly the colour.
  std::vector<int> ColumnsOf(Color c, int y, int left, int right) {
    std::vector<int> xs;
    for (int x = left; x < right; ++x)
      if (ClientPixel(window_, x, y) == c) xs.push_back(x);
    return xs;
  }
  // Bounding box of the pixels in the rectangle that are neither of the two colours: the text.
  plat::Rect InkBox(const plat::Rect& r, Color paper, Color paper2) {
    // The box starts inside out, so that the first inked pixel sets all four sides. For {10, 10,
    // 230, 40} it starts as {230, 40, 9, 9}; if nothing is found it stays that way, and left
    // greater than right tells the caller there was no ink.
    plat::Rect box{r.right, r.bottom, r.left - 1, r.top - 1};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const Color c = ClientPixel(window_, x, y);
        // Anything but the two paper colours counts as ink, including the blended pixels at the
        // smoothed edges of letters. A caller with a single paper colour passes it twice.
        if (c == paper || c == paper2) continue;
        // Right and bottom are exclusive like those of the other rectangles, hence the + 1: a
        // single pixel at (12, 15) gives {12, 15, 13, 16}.
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    return box;
  }

  plat::Handle window_ = plat::kNone;
  plat::Dc dc_ = 0;
  plat::Object background_ = 0, fill_ = 0, thinPen_ = 0, thickPen_ = 0, font_ = 0;
};

TEST_P(DrawingTest, RectangleCoversRightAndBottomExclusiveWithOutlineInside) {
  plat::SelectObject(dc_, fill_);
  plat::SelectObject(dc_, thinPen_);
  plat::Rectangle(dc_, 10, 20, 34, 40);
  Finish();
  struct Case {
    int x, y;
    Color expected;
  };
  // Walks across the middle of the rectangle and then down it, looking at both sides of each edge.
  // From 10 to 34 the covered columns are 10 to 33: the outline takes 10 and 33, the fill 11 to
  // 32, and column 34 is still background. Rows 20 to 39 behave the same way.
  for (const Case& c : std::vector<Case>{{9, 30, kBackground},
                                         {10, 30, kOutline},
                                         {11, 30, kFill},
                                         {32, 30, kFill},
                                         {33, 30, kOutline},
                                         {34, 30, kBackground},
                                         {20, 19, kBackground},
                                         {20, 20, kOutline},
                                         {20, 21, kFill},
                                         {20, 38, kFill},
                                         {20, 39, kOutline},
                                         {20, 40, kBackground}})
    EXPECT_EQ(ClientPixel(window_, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_P(DrawingTest, RectangleWithNullPenIsOnlyFilled) {
  plat::SelectObject(dc_, fill_);
  plat::SelectObject(dc_, plat::kNullPen);
  plat::Rectangle(dc_, 10, 20, 34, 40);
  Finish();
  // Row 20 and row 39 would be outline with a real pen. Without one the fill takes their place,
  // and the covered area stays the same: columns 10 to 33, rows 20 to 39.
  EXPECT_EQ(ColumnsOf(kFill, 20, 0, 60).front(), 10);
  EXPECT_EQ(ColumnsOf(kFill, 20, 0, 60).back(), 33);
  EXPECT_EQ(ClientPixel(window_, 20, 39), kFill);
  EXPECT_EQ(ClientPixel(window_, 20, 40), kBackground);
}

TEST_P(DrawingTest, ThickLineIsCentredAndThinLineLeavesOutItsEndPoint) {
  plat::SelectObject(dc_, thickPen_);
  plat::Line(dc_, 10, 50, 230, 50);
  plat::SelectObject(dc_, thinPen_);
  plat::Line(dc_, 10, 60, 20, 60);
  plat::Line(dc_, 100, 70, 100, 80);
  Finish();
  // A pen three wide on y = 50 covers one row to each side of it, rows 49 to 51. Column 120 is far
  // from both ends, so the shape of the line's ends has no influence.
  for (int y : {49, 50, 51}) EXPECT_EQ(ClientPixel(window_, 120, y), kOutline) << y;
  for (int y : {48, 52}) EXPECT_EQ(ClientPixel(window_, 120, y), kBackground) << y;
  // From 10 to 20 the thin line covers columns 10 to 19. The vertical line follows the same rule
  // with rows 70 to 79, and column 101 shows that it is one client pixel wide.
  const std::vector<int> thin = ColumnsOf(kOutline, 60, 0, 40);
  ASSERT_FALSE(thin.empty());
  EXPECT_EQ(thin.front(), 10);
  EXPECT_EQ(thin.back(), 19);
  EXPECT_EQ(ClientPixel(window_, 100, 70), kOutline);
  EXPECT_EQ(ClientPixel(window_, 100, 79), kOutline);
  EXPECT_EQ(ClientPixel(window_, 100, 80), kBackground);
  EXPECT_EQ(ClientPixel(window_, 101, 75), kBackground);
}

TEST_P(DrawingTest, TextLandsWhereItsAlignmentSaysAndStaysInItsRectangle) {
  struct Case {
    plat::TextAlign align;
    plat::Rect rect;
  };
  const std::vector<Case> cases{{plat::kAlignLeftVCenter, {10, 10, 230, 40}},
                                {plat::kAlignRightVCenter, {10, 50, 230, 80}},
                                {plat::kAlignCenter, {10, 90, 230, 120}},
                                {plat::kAlignTopCenter, {10, 130, 230, 190}}};
  plat::SelectObject(dc_, font_);
  plat::SetBkMode(dc_, false);
  plat::SetTextColor(dc_, kText);
  for (const Case& c : cases) plat::DrawText(dc_, "12:34 Hard", c.rect, c.align);
  Finish();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    const plat::Rect ink = InkBox(c.rect, kBackground, kBackground);
    ASSERT_LT(ink.left, ink.right) << "no text drawn";
    // InkBox also accepts blended pixels, so this asks for at least one pixel of the pure text
    // colour in the middle row of the ink.
    EXPECT_FALSE(ColumnsOf(kText, (ink.top + ink.bottom) / 2, ink.left, ink.right).empty());
    const int leftGap = ink.left - c.rect.left, rightGap = c.rect.right - ink.right;
    const int topGap = ink.top - c.rect.top, bottomGap = c.rect.bottom - ink.bottom;
    switch (c.align) {
      case plat::kAlignLeftVCenter:
        EXPECT_LE(leftGap, 3);
        // The rectangle is 220 wide, so a gap above 60 on the far side shows that the text is
        // really pushed to one edge and does not just fill the width.
        EXPECT_GT(rightGap, 60);
        break;
      case plat::kAlignRightVCenter:
        EXPECT_LE(rightGap, 3);
        EXPECT_GT(leftGap, 60);
        break;
      case plat::kAlignCenter:
        EXPECT_NEAR(leftGap, rightGap, 4);
        break;
      case plat::kAlignTopCenter:
        EXPECT_NEAR(leftGap, rightGap, 4);
        EXPECT_LE(topGap, 8);
        EXPECT_GT(bottomGap, 30);
        break;
    }
    // The top-aligned case is left out because its rectangle is 60 high and the text sits near the
    // top. In the other cases the gaps above and below may differ by 4, since the ink of the
    // letters need not be centred in their line.
    if (c.align != plat::kAlignTopCenter) {
      EXPECT_NEAR(topGap, bottomGap, 4);
    }
  }
  // A text too long for its rectangle is cut at the rectangle's edges.
  plat::Dc dc = plat::BeginPaint(window_);
  // This is a second painting on the same window, so font and mode are chosen for the new dc. The
  // text colour does not matter here, because InkBox counts whatever is not background.
  plat::SelectObject(dc, font_);
  plat::SetBkMode(dc, false);
  plat::DrawText(dc, "88888888888888888888", {100, 200, 140, 230}, plat::kAlignCenter);
  plat::EndPaint(window_, dc);
  // The searched area reaches 40 pixels past the text's rectangle on the left and right, so ink
  // that spilled over would widen the box. Exactly 100 and 140 means the text reaches both edges
  // and stops there.
  const plat::Rect ink = InkBox({60, 195, 180, 235}, kBackground, kBackground);
  EXPECT_EQ(ink.left, 100);
  EXPECT_EQ(ink.right, 140);
}

TEST_P(DrawingTest, OpaqueTextFillsItsLineBoxWithTheBackgroundColourTransparentDoesNot) {
  plat::SelectObject(dc_, font_);
  plat::SetBkColor(dc_, kBk);
  plat::SetTextColor(dc_, kText);
  plat::SetBkMode(dc_, true);
  plat::DrawText(dc_, "  Easy  ", {10, 10, 230, 40}, plat::kAlignCenter);
  plat::SetBkMode(dc_, false);
  plat::DrawText(dc_, "  Easy  ", {10, 50, 230, 80}, plat::kAlignCenter);
  Finish();
  // Row 25 is the middle of the first rectangle. The spaces around the word leave plain background
  // colour at both ends of the box, so the first match lies in a column that no letter touches.
  const std::vector<int> filled = ColumnsOf(kBk, 25, 10, 230);
  ASSERT_FALSE(filled.empty());
  EXPECT_GT(filled.front(), 10);  // the text's own box, not the whole rectangle
  EXPECT_LT(filled.back(), 229);
  // The box is one line of the font high: the cell height the font was made with.
  int filledRows = 0;
  // Counts down that letterless column, where the height of the filled box can be measured without
  // gaps. Each comparison adds 0 or 1.
  for (int y = 10; y < 40; ++y) filledRows += ClientPixel(window_, filled.front(), y) == kBk;
  EXPECT_NEAR(filledRows, 20, 1);
  int transparentFilled = 0;
  for (int y = 50; y < 80; ++y) transparentFilled += ColumnsOf(kBk, y, 10, 230).size();
  EXPECT_EQ(transparentFilled, 0);
}

// From zoom 4 on, text is put together from kept pictures of its characters.
INSTANTIATE_TEST_SUITE_P(Zooms, DrawingTest, ::testing::Values(1, 2, 3, 4, 7));

// The shapes of the layout without text: rectangles with thin and thick outlines side by side,
// lines of both pens, filled boxes.
void DrawShapes(plat::Handle w) {
  const plat::Object fill = plat::CreateSolidBrush(kFill);
  const plat::Object back = plat::CreateSolidBrush(kBackground);
  const plat::Object thin = plat::CreatePen(1, kOutline);
  const plat::Object thick = plat::CreatePen(3, kOutline);
  plat::Dc dc = plat::BeginPaint(w);
  plat::FillRect(dc, plat::GetClientRect(w), back);
  plat::SelectObject(dc, fill);
  plat::SelectObject(dc, thin);
  for (int i = 0; i < 9; ++i) {
    // Nine columns in three groups of three: left edges 10, 34, 58, then 84, 108, 132, then 158,
    // 182, 206. Cells are 24 wide, so those within a group touch, while groups are 2 apart. The
    // six rows start at 2, 29 and so on to 137, leaving 3 between them. The tests below count
    // outline runs from these numbers.
    const int left = 10 + 74 * (i / 3) + 24 * (i % 3);
    for (int j = 0; j < 6; ++j) plat::Rectangle(dc, left, 2 + 27 * j, left + 24, 2 + 27 * j + 24);
  }
  plat::SelectObject(dc, thick);
  plat::Rectangle(dc, 20, 170, 60, 200);
  for (int y : {210, 224, 242}) plat::Line(dc, 10, y, 230, y);
  plat::SelectObject(dc, thin);
  // The thin vertical lines start at 70, to the right of the thick rectangle that ends at 60, so a
  // row through both can be split by position.
  for (int x = 70; x < 230; x += 7) plat::Line(dc, x, 170, x, 205);
  for (int y = 250; y < 266; y += 3) plat::Line(dc, 10, y, 230, y);
  plat::EndPaint(w, dc);
  for (plat::Object o : {fill, back, thin, thick}) plat::DeleteObject(o);
}

using DevicePicture = std::vector<std::vector<Color>>;
// Copies the frame in device pixels, indexed by row first and then column, so p[y][x] is one
// pixel.
DevicePicture ReadFrame(plat::Handle w) {
  const plat::Size size = plat::testing::FrameSize(w);
  DevicePicture rows(size.height, std::vector<Color>(size.width));
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) rows[y][x] = plat::testing::FramePixel(w, x, y);
  return rows;
}

class ScaledShapesTest : public PlatformTest {};

TEST_F(ScaledShapesTest, AtWholeZoomsEveryDevicePixelIsTheZoomOnePictureMagnified) {
  const plat::Handle w = MakeWindow();
  // The rectangle gives a client area 240 wide and 294 - 26 = 268 high, which holds all that
  // DrawShapes draws and is the number of rows expected at zoom 1.
  plat::MoveWindow(w, {0, 26, 240, 294});
  plat::testing::SetZoom(w, 1);
  DrawShapes(w);
  const DevicePicture one = ReadFrame(w);
  ASSERT_EQ(one.size(), 268u);
  for (int zoom : {2, 3}) {
    plat::testing::SetZoom(w, zoom);
    DrawShapes(w);
    const DevicePicture zoomed = ReadFrame(w);
    ASSERT_EQ(zoomed.size(), 268u * zoom);
    int differing = 0;
    // Whole-number division maps each block of device pixels to the one it was magnified from: at
    // zoom 3 the columns 30, 31 and 32 are all compared with column 10. Mismatches are summed so
    // that a failure gives one number instead of thousands of messages.
    for (size_t y = 0; y < zoomed.size(); ++y)
      for (size_t x = 0; x < zoomed[y].size(); ++x)
        differing += zoomed[y][x] != one[y / zoom][x / zoom];
    EXPECT_EQ(differing, 0) << "zoom " << zoom;
  }
}

// Runs of one colour along a row or a column of device pixels: (first pixel, length).
std::vector<std::pair<int, int>> RunsOf(const DevicePicture& p, Color c, bool row, int at) {
  // With row set, at is a y and the walk goes along x; otherwise at is an x and the walk goes
  // down. A pixel directly after the last run lengthens it, any other starts a new one: matches at
  // 3, 4, 5 and 9 give (3, 3) and (9, 1).
  std::vector<std::pair<int, int>> runs;
  const int n = static_cast<int>(row ? p[at].size() : p.size());
  for (int i = 0; i < n; ++i) {
    if ((row ? p[at][i] : p[i][at]) != c) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == i)
      ++runs.back().second;
    else
      runs.emplace_back(i, 1);
  }
  return runs;
}

TEST_F(ScaledShapesTest, AtAnyScaleLinesOfOneWidthAreEquallyThickAndWhole) {
  const plat::Handle w = MakeWindow();
  plat::MoveWindow(w, {0, 26, 240, 294});
  for (const plat::Size size : {plat::Size{300, 368}, plat::Size{360, 441}, plat::Size{420, 515},
                                plat::Size{517, 700}, plat::Size{1714, 2100}}) {
    plat::testing::ResizeWindow(w, size);
    const double scale = plat::testing::Scale(w);
    SCOPED_TRACE("scale " + std::to_string(scale));
    // Expected widths are cut down to whole device pixels, and a thin line never falls below one.
    // At a scale of 1.75 thin is 1 and thick is 5, from 5.25. The thick width is taken from 3 *
    // scale and not from three times thin, which would give 3.
    const int thin = std::max(1, static_cast<int>(scale));
    const int thick = static_cast<int>(3 * scale);
    DrawShapes(w);
    const DevicePicture p = ReadFrame(w);
    // The device pixel at the middle of a client pixel: at scale 1.5 client 22 gives 33.75, so 33.
    // Sampling at the middle keeps clear of edges that rounding may move.
    auto centre = [&](int client) { return static_cast<int>((client + 0.5) * scale); };
    // Across the six rows of cells: each cell's two sides, 18 thin runs of the same thickness,
    // and where two cells touch the two sides make one run of twice that.
    for (int j = 0; j < 6; ++j) {
      std::vector<int> lengths;
      // The row lies 12 below the top of the cells, halfway down, so it crosses their left and
      // right sides but no top or bottom.
      for (const auto& run : RunsOf(p, kOutline, true, centre(2 + 27 * j + 12)))
        lengths.push_back(run.second);
      EXPECT_EQ(lengths, (std::vector<int>{thin, 2 * thin, 2 * thin, thin, thin, 2 * thin, 2 * thin,
                                           thin, thin, 2 * thin, 2 * thin, thin}))
          << "cell row " << j;
      std::vector<int> tops;
      // Client column 22 runs down the middle of the first column of cells. Six cells with a top
      // and a bottom side give 12 runs; the limit at 165 leaves out the shapes further down, as
      // the last cell ends at 161.
      for (const auto& run : RunsOf(p, kOutline, false, centre(10 + 12)))
        if (run.first < centre(165)) tops.push_back(run.second);
      EXPECT_EQ(tops, std::vector<int>(12, thin)) << "cell column";
    }
    // The thin pen's vertical lines, the thick pen's and the thin pen's horizontal ones.
    for (const auto& run : RunsOf(p, kOutline, true, centre(190)))
      if (run.first >= centre(70)) {
        EXPECT_EQ(run.second, thin) << "vertical at " << run.first;
      }
    for (int y : {210, 224, 242}) {
      const auto runs = RunsOf(p, kOutline, false, centre(120));
      // Picks the run that contains the middle of the line's own client row, wherever rounding has
      // put its first pixel. The assertion after it stops the test before a missing run is
      // dereferenced.
      const auto line = std::find_if(runs.begin(), runs.end(), [&](const auto& r) {
        return r.first <= centre(y) && centre(y) < r.first + r.second;
      });
      ASSERT_NE(line, runs.end()) << y;
      EXPECT_EQ(line->second, thick) << "thick line at " << y;
    }
    for (const auto& run : RunsOf(p, kOutline, false, centre(120)))
      if (run.first >= centre(249)) {
        EXPECT_EQ(run.second, thin) << "horizontal at " << run.first;
      }
  }
}

TEST_F(ScaledShapesTest, LargeTextDrawnAgainLooksAsItDidTheFirstTime) {
  // At zoom 5 the toolkit draws the digits outline by outline; the second drawing of the same
  // text comes from a kept picture and must land on the same pixels.
  const plat::Handle w = MakeWindow();
  plat::MoveWindow(w, {0, 26, 240, 294});
  plat::testing::SetZoom(w, 5);
  const plat::Object back = plat::CreateSolidBrush(kBackground);
  const plat::Object font = plat::CreateFont({20, 700, false});
  plat::Dc dc = plat::BeginPaint(w);
  plat::FillRect(dc, plat::GetClientRect(w), back);
  plat::SelectObject(dc, font);
  plat::SetBkMode(dc, false);
  plat::SetTextColor(dc, kOutline);
  // The three digits have equal rectangles 30 client pixels apart, which is exactly 150 device
  // pixels at zoom 5. All three should therefore fall on the pixel grid in the same way.
  for (int i = 0; i < 3; ++i)
    plat::DrawText(dc, "7", {10 + 30 * i, 10, 35 + 30 * i, 35}, plat::kAlignCenter);
  plat::EndPaint(w, dc);
  plat::DeleteObject(back);
  plat::DeleteObject(font);
  int inked = 0, differing = 0;
  // Client 10 to 35 is device 50 to 175, so these 125 by 125 pixels are the whole first rectangle.
  // Each pixel is compared with the ones 150 and 300 to the right.
  for (int y = 50; y < 175; ++y)
    for (int x = 0; x < 125; ++x) {
      const Color first = plat::testing::FramePixel(w, 50 + x, y);
      inked += first != kBackground;
      for (int i : {1, 2}) {
        const Color again = plat::testing::FramePixel(w, 50 + 150 * i + x, y);
        // Compares the three 8-bit channels separately and tolerates a difference of 2 in each,
        // enough for rounding in blended edges but not for a shifted digit.
        for (int shift : {0, 8, 16})
          differing += std::abs(static_cast<int>((first >> shift) & 0xFF) -
                                static_cast<int>((again >> shift) & 0xFF)) > 2;
      }
    }
  // Without this check three empty rectangles would match perfectly.
  EXPECT_GT(inked, 1000) << "a digit about 90 pixels tall";
  EXPECT_EQ(differing, 0);
}

// A picture drawn for its size, shown in a dialog: what the person sees is what it drew for the
// screen's own device pixels, neither drawn small and stretched nor smoothed.
class SizedPictureTest : public PlatformTest {};

TEST_F(SizedPictureTest, ADialogShowsThePictureDrawnForItsDevicePixels) {
  constexpr int kPicture = 5001;
  std::vector<plat::Size> asked;
  // One device pixel in two a different colour: any stretching or smoothing shows.
  plat::RegisterSizedImage(kPicture, 3, 4, [&asked](int width, int height) {
    asked.push_back({width, height});
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back((x + y) % 2 ? kFill : kOutline);
    return pixels;
  });
  const plat::DialogTemplate tmpl{
      300, "", 137, 134, {{plat::ControlKind::Picture, 0, "", kPicture, 12, 5, 30, 36}}};
  const plat::Handle w = MakeWindow();
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    plat::testing::SetZoom(w, zoom);
    std::vector<plat::testing::ShownPicture> shown;
    // The hook takes the picture while the dialog is up and then ends the dialog, so that
    // DialogBox can return. It refers to this round's shown and is therefore set again for each
    // zoom.
    plat::testing::SetDialogHook([&](plat::Handle dialog, int) {
      shown = plat::testing::ShownPictures(w);
      plat::EndDialog(dialog, 1);
    });
    // Drops the sizes asked for at the previous zoom, so that the comparison with asked.back() can
    // only be met by a drawing made for this dialog.
    asked.clear();
    plat::DialogBox(w, tmpl, nullptr);
    ASSERT_EQ(shown.size(), 1u);
    const plat::testing::ShownPicture& p = shown[0];
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(p.size, asked.back()) << "the picture drawn is the picture shown";
    EXPECT_EQ(p.ratio, p.controlRatio) << "its pixels are the screen's own";
    // As large as the control holds in the picture's shape: it fills one side to a pixel.
    EXPECT_LE(p.size.width, p.controlSize.width);
    EXPECT_LE(p.size.height, p.controlSize.height);
    EXPECT_TRUE(p.size.width >= p.controlSize.width - 1 ||
                p.size.height >= p.controlSize.height - 1);
    EXPECT_NEAR(p.size.width * 4.0 / 3, p.size.height, 1);
    EXPECT_GT(p.size.width, 30 * zoom) << "bigger with the zoom";
    int stretched = 0;
    // Rebuilds the checkerboard from the coordinates, with rows stored one after another. An
    // offset of a single pixel would flip the pattern, so it would be noticed as well.
    for (int y = 0; y < p.size.height; ++y)
      for (int x = 0; x < p.size.width; ++x)
        stretched += p.pixels[y * p.size.width + x] != ((x + y) % 2 ? kFill : kOutline);
    EXPECT_EQ(stretched, 0);
  }
}

class DrawRecordTest : public PlatformTest {};

TEST_F(DrawRecordTest, RectanglesAndTextsAreRecordedUntilTaken) {
  const plat::Handle w = MakeWindow();
  plat::testing::TakeDrawnRectangles();  // the trace is kept from the first look on
  plat::testing::TakeDrawnTexts();
  plat::Dc dc = plat::BeginPaint(w);
  plat::Rectangle(dc, 1, 2, 3, 4);
  plat::DrawText(dc, "7", {5, 6, 7, 8}, plat::kAlignCenter);
  // A plain fill is not a Rectangle call, so it must not turn up in the list expected below.
  plat::FillRect(dc, {0, 0, 9, 9}, plat::kNone);
  plat::EndPaint(w, dc);
  // Drawing into a memory picture joins the same record as drawing into the window, in the order
  // of the calls. Its zoom is 2, yet the recorded coordinates are those passed in.
  plat::Dc picture = plat::CreateMemoryDc(10, 10, 2);
  plat::Rectangle(picture, 0, 0, 5, 5);
  plat::DrawText(picture, "x", {0, 1, 5, 5}, plat::kAlignLeftVCenter);
  plat::DeleteMemoryDc(picture);
  EXPECT_EQ(plat::testing::TakeDrawnRectangles(),
            (std::vector<plat::Rect>{{1, 2, 3, 4}, {0, 0, 5, 5}}));
  using Texts = std::vector<std::pair<std::string, plat::Rect>>;
  EXPECT_EQ(plat::testing::TakeDrawnTexts(), (Texts{{"7", {5, 6, 7, 8}}, {"x", {0, 1, 5, 5}}}));
  EXPECT_TRUE(plat::testing::TakeDrawnRectangles().empty());
  EXPECT_TRUE(plat::testing::TakeDrawnTexts().empty());
}

TEST_F(DrawRecordTest, MemoryPictureReadsBackAtClientResolution) {
  const plat::Object red = plat::CreateSolidBrush(kFill);
  const plat::Object blue = plat::CreateSolidBrush(kOutline);
  for (int zoom : {1, 2}) {
    plat::Dc dc = plat::CreateMemoryDc(6, 4, zoom);
    plat::FillRect(dc, {0, 0, 6, 4}, red);
    plat::FillRect(dc, {2, 1, 5, 3}, blue);
    const std::vector<Color> pixels = plat::testing::ReadMemoryDc(dc);
    // 6 by 4 gives 24 pixels at zoom 2 as well. The blue rectangle covers columns 2 to 4 and rows
    // 1 and 2, with red left around it.
    ASSERT_EQ(pixels.size(), 24u);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
        EXPECT_EQ(pixels[y * 6 + x], inside ? kOutline : kFill)
            << x << "," << y << " zoom " << zoom;
      }
    plat::DeleteMemoryDc(dc);
    EXPECT_TRUE(plat::testing::ReadMemoryDc(dc).empty());
  }
  plat::DeleteObject(red);
  plat::DeleteObject(blue);
}

TEST_F(DrawRecordTest, LiveObjectsAreCountedUntilDeleted) {
  // The count is compared with its value at the start, so objects that already exist do not
  // matter. Deleting the pen twice lowers it once, and deleting kNullPen leaves it alone.
  const int before = plat::testing::LiveObjectCount();
  const plat::Object brush = plat::CreateSolidBrush(1);
  const plat::Object pen = plat::CreatePen(3, 2);
  const plat::Object font = plat::CreateFont({12, 400, true});
  EXPECT_EQ(plat::testing::LiveObjectCount(), before + 3);
  plat::DeleteObject(pen);
  plat::DeleteObject(pen);
  plat::DeleteObject(plat::kNullPen);
  EXPECT_EQ(plat::testing::LiveObjectCount(), before + 2);
  plat::DeleteObject(brush);
  plat::DeleteObject(font);
  EXPECT_EQ(plat::testing::LiveObjectCount(), before);
}

}  // namespace
}  // namespace plat_test
