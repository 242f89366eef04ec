// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/game_state.h"
#include "platform/testing.h"
#include "screen_env.h"
#include "ui/layout.h"
#include "ui/ui.h"

namespace kw {
namespace {

constexpr int kClientHeight = 268;

// A board in play: givens, an entered digit, a pencil cell with a flagged candidate.
void PutSampleBoard(GameState& g) {
  for (int i = 0; i < 81; i += 4) SetCode(g.board[i], static_cast<uint8_t>(1 + i % 9));
  SetCode(g.board[CellIndex(1, 1)], 13);
  g.board[CellIndex(7, 2)].code = kPencil;
  g.board[CellIndex(7, 2)].marks = {1, 0, 1, 0, 2, 0, 1, 0, 1};
}

struct PainterTest : ::testing::Test {
  GameState g;
  Ui ui;
  plat::Dc dc = 0;

  void SetUp() override {
    kw::testing::EnsurePlatform();
    CreateFonts(ui);
    ApplyColorScheme(ui, 1);
    g.settings.doubleValuesFlag = 0;
    g.settings.language = kLanguageEnglish;
    dc = plat::CreateMemoryDc(240, kClientHeight, 1);
    plat::testing::TakeDrawnRectangles();
    plat::testing::TakeDrawnTexts();
  }
  void TearDown() override { plat::DeleteMemoryDc(dc); }

  std::vector<plat::Color> Paint(int mode) {
    PaintBoard(g, ui, dc, static_cast<RepaintMode>(mode));
    return plat::testing::ReadMemoryDc(dc);
  }
  // Within a small distance per channel: small text is smoothed and rarely hits a colour exactly.
  static bool Near(plat::Color a, plat::Color b) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > 80 || d < -80) return false;
    }
    return true;
  }
  static plat::Color At(const std::vector<plat::Color>& px, int x, int y) {
    return px[y * 240 + x];
  }
  // The Cells (col, row) whose squares were drawn since the last call.
  std::set<std::pair<int, int>> DrawnCells() {
    std::set<std::pair<int, int>> cells;
    for (const plat::Rect& r : plat::testing::TakeDrawnRectangles()) {
      for (int c = 0; c < 9; ++c) {
        for (int row = 0; row < 9; ++row) {
          if (r == plat::Rect{CellLeft(c), CellTop(row), CellLeft(c) + 24, CellTop(row) + 24}) {
            cells.insert({c, row});
          }
        }
      }
    }
    return cells;
  }
  std::set<int> DrawnPadKeys() {
    std::set<int> keys;
    for (const plat::Rect& r : plat::testing::TakeDrawnRectangles()) {
      for (int k = 0; k < 9; ++k) {
        if (r == PadKeyRect(k)) keys.insert(k);
      }
    }
    return keys;
  }
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (auto& [text, rect] : plat::testing::TakeDrawnTexts()) texts.push_back(text);
    return texts;
  }
};

TEST_F(PainterTest, FullRepaintFillsCellsByHighlightAndBoxParityInTwoSkins) {
  for (int skin : {1, 3, 4}) {
    ApplyColorScheme(ui, skin);
    const ColorScheme& c = SchemeOf(skin);
    const auto px = Paint(kRepaintFull);
    for (int col = 0; col < 9; ++col) {
      for (int row = 0; row < 9; ++row) {
        const bool even = (col / 3 + row / 3) % 2 == 0;
        plat::Color want = even ? c.evenBoxColor : c.oddBoxColor;
        if (col == 4 || row == 4 || (col / 3 == 1 && row / 3 == 1)) {
          want = even ? c.evenHighlightColor : c.oddHighlightColor;
        }
        if (col == 4 && row == 4) want = c.selectedColor;
        EXPECT_EQ(At(px, CellLeft(col) + 3, CellTop(row) + 3), want)
            << "skin " << skin << " cell " << col << "," << row;
        // The one-pixel outline in the line colour.
        EXPECT_EQ(At(px, CellLeft(col), CellTop(row) + 12), c.lineColor);
      }
    }
    // Exclusive right edge: the pixel right of a square belongs to the next square or the gap.
    EXPECT_EQ(At(px, CellLeft(0) + 23, CellTop(0) + 12), c.lineColor);
    EXPECT_EQ(At(px, 11 + 0 * 25, 256), c.padKeyColor);
  }
}

TEST_F(PainterTest, SelectionAndCellModesRedrawTheirCells) {
  struct Case {
    int mode, col, row, prevCol, prevRow;
    size_t cells;
  };
  const Case cases[] = {
      {kRepaintSelection, 5, 4, 1, 7, 40},  // no shared column, row or box
      {kRepaintSelection, 3, 3, 3, 4, 14},  // same column and box
      {kRepaintSelection, 2, 2, 2, 2, 1},   // a Cell to itself
      {kRepaintSelection, 1, 4, 4, 1, 40},  // boxes that mirror each other across the diagonal
      {kRepaintCell, 4, 4, 0, 0, 21},       {kRepaintCell, 0, 8, 5, 5, 21},
      {kRepaintFull, 0, 0, 0, 0, 81},       {kRepaintClock, 0, 0, 3, 3, 0},
      {kRepaintFinishStart, 0, 0, 3, 3, 0}, {kRepaintSolvedBanner, 0, 0, 3, 3, 0},
  };
  for (const Case& c : cases) {
    g.selection = {c.col, c.row, c.prevCol, c.prevRow};
    Paint(c.mode);
    const auto cells = DrawnCells();
    EXPECT_EQ(cells.size(), c.cells) << "mode " << c.mode << " at " << c.col << "," << c.row;
    if (c.mode != kRepaintClock && c.cells > 0) {
      EXPECT_TRUE(cells.count({c.col, c.row}));
    }
  }
}

TEST_F(PainterTest, SelectionModeFromSameColumnRedrawsOnlyTheChangedRows) {
  g.selection = {3, 3, 3, 4};
  Paint(kRepaintSelection);
  std::set<std::pair<int, int>> want = {{3, 3}, {3, 4}};
  for (int col : {0, 1, 2, 6, 7, 8}) {
    want.insert({col, 3});
    want.insert({col, 4});
  }
  EXPECT_EQ(DrawnCells(), want);
}

TEST_F(PainterTest, PadKeysRedrawnOnlyWhereTheirStateChanged) {
  // A changed Cell and a moved selection alike; the clock's repaint draws no key.
  for (int mode : {kRepaintCell, kRepaintSelection}) {
    SCOPED_TRACE(mode);
    // Entered 5 selected, key 4 already shown lit: every other key is drawn, key 4 is not.
    SetCode(SelectedCell(g), 15);
    g.pad.beforeChange = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    Paint(mode);
    EXPECT_EQ(DrawnPadKeys(), (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    Paint(kRepaintClock);
    EXPECT_TRUE(DrawnPadKeys().empty());

    // Pencil cell with candidates 1 and 7, nothing shown lit before: keys 0 and 6, highlighted.
    SelectedCell(g).code = kPencil;
    SelectedCell(g).marks = {1, 0, 0, 0, 0, 0, 1, 0, 0};
    g.pad.beforeChange = {};
    const auto px = Paint(mode);
    EXPECT_EQ(DrawnPadKeys(), (std::set<int>{0, 6}));
    EXPECT_EQ(At(px, PadKeyRect(6).left + 1, 247), SchemeOf(1).selectedColor);
    EXPECT_EQ(At(px, PadKeyRect(0).left + 1, 247), SchemeOf(1).selectedColor);
  }
  // Painted whole, the pad lights the keys of the selected Cell's digits and no other.
  SelectedCell(g).marks = {0, 0, 1, 0, 0, 0, 0, 0, 1};
  const auto px = Paint(kRepaintFull);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(At(px, PadKeyRect(k).left + 1, 247),
              k == 2 || k == 8 ? SchemeOf(1).selectedColor : SchemeOf(1).padKeyColor)
        << k;
  }
}

TEST_F(PainterTest, PadKeysAndMarkSquaresLieOnTheScreenPlan) {
  // The pad keys' columns of pixels, right exclusive, and their rows.
  const std::pair<int, int> keys[9] = {{10, 31},   {34, 56},   {59, 81},   {84, 106}, {109, 131},
                                       {134, 156}, {159, 181}, {184, 206}, {209, 230}};
  const auto px = Paint(kRepaintFull);
  for (int x = 0; x < 240; ++x) {
    bool onKey = false;
    for (const auto& [left, right] : keys) onKey = onKey || (x >= left && x < right);
    for (int y : {245, 246, 266, 267}) {
      const bool want = onKey && y >= 246 && y < 267;
      EXPECT_EQ(At(px, x, y) == SchemeOf(1).padKeyColor, want) << x << "," << y;
    }
  }

  // A pencil cell with all nine candidates at (4, 4), whose square starts at (108, 100): three
  // rows of three 7 × 7 squares from two pixels in.
  SelectedCell(g).code = kPencil;
  SelectedCell(g).marks = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  plat::testing::TakeDrawnTexts();
  Paint(kRepaintCell);
  std::vector<std::pair<std::string, plat::Rect>> marks;
  for (auto& drawn : plat::testing::TakeDrawnTexts()) {
    if (drawn.second.left >= 108 && drawn.second.right <= 132 && drawn.second.top >= 100 &&
        drawn.second.bottom <= 124) {
      marks.push_back(drawn);
    }
  }
  const std::vector<std::pair<std::string, plat::Rect>> want = {
      {"1", {110, 102, 117, 109}}, {"2", {117, 102, 124, 109}}, {"3", {124, 102, 131, 109}},
      {"4", {110, 109, 117, 116}}, {"5", {117, 109, 124, 116}}, {"6", {124, 109, 131, 116}},
      {"7", {110, 116, 117, 123}}, {"8", {117, 116, 124, 123}}, {"9", {124, 116, 131, 123}},
  };
  EXPECT_EQ(marks, want);
}

TEST_F(PainterTest, SeparatorLinesAreThreePixelsThickAcrossTheBoardsWidth) {
  // From (10, 224) to (230, 224) and from (10, 242) to (230, 242) with the thick pen, centred
  // on their rows with square ends: a pixel beyond each end.
  const auto px = Paint(kRepaintFull);
  for (int x = 0; x < 240; ++x) {
    for (int y : {222, 223, 224, 225, 226, 240, 241, 242, 243, 244}) {
      const bool want = x >= 9 && x <= 231 && y != 222 && y != 226 && y != 240 && y != 244;
      EXPECT_EQ(At(px, x, y) == SchemeOf(1).lineColor, want) << x << "," << y;
    }
  }
}

TEST_F(PainterTest, SolvedGameShowsBannerAndNoLitPadKey) {
  SetCode(SelectedCell(g), 15);
  g.solvedFlag = 1;
  const auto px = Paint(kRepaintFull);
  EXPECT_EQ(At(px, PadKeyRect(4).left + 1, 247), SchemeOf(1).padKeyColor);
  // The banner is centred in its own rectangle across the board's middle rows.
  const auto texts = plat::testing::TakeDrawnTexts();
  const std::pair<std::string, plat::Rect> banner{"   Sudoku solved   ", {10, 102, 230, 150}};
  EXPECT_NE(std::find(texts.begin(), texts.end(), banner), texts.end());
  EXPECT_EQ(DrawnPadKeys().size(), 9u);
  // The banner stands on the background, not on the board: above its letters, across its line.
  for (int x = 60; x < 180; x += 4) EXPECT_EQ(At(px, x, 103), SchemeOf(1).backgroundColor) << x;

  for (int mode : {kRepaintSelection, kRepaintCell, kRepaintSolvedBanner}) {
    Paint(mode);
    EXPECT_TRUE(DrawnPadKeys().empty()) << mode;
  }
  g.settings.language = 0;
  Paint(kRepaintSolvedBanner);
  const auto german = DrawnTexts();
  EXPECT_NE(std::find(german.begin(), german.end(), "   Sudoku gelöst   "), german.end());
}

TEST_F(PainterTest, ClearBannerModeDrawsOnlyTheBlankOut) {
  const auto before = Paint(kRepaintFull);
  DrawnTexts();
  DrawnCells();
  const auto after = Paint(kRepaintClearBanner);
  // In the banner's own rectangle, so the same centring covers its letters.
  const std::vector<std::pair<std::string, plat::Rect>> blankOut{
      {std::string(37, ' '), {10, 102, 230, 150}}};
  EXPECT_EQ(plat::testing::TakeDrawnTexts(), blankOut);
  EXPECT_TRUE(DrawnCells().empty());
  // The blanks are drawn opaque: across the top of the banner the board gives way to the
  // background.
  for (int x = 40; x < 200; x += 4) {
    EXPECT_NE(At(before, x, 108), SchemeOf(1).backgroundColor) << x;
    EXPECT_EQ(At(after, x, 108), SchemeOf(1).backgroundColor) << x;
  }
  // Outside the banner rectangle nothing changed.
  for (int y = 0; y < kClientHeight; y += 3) {
    for (int x = 0; x < 240; x += 3) {
      const bool inBanner = x >= 10 && x < 230 && y >= 102 && y < 150;
      if (!inBanner) {
        ASSERT_EQ(At(before, x, y), At(after, x, y)) << x << "," << y;
      }
    }
  }
}

// The window's DC is new for every paint, so the blank-out cannot lean on a background colour
// left by an earlier full repaint: in every skin it clears to that skin's background.
TEST_F(PainterTest, ClearBannerOnAFreshDcTakesTheSkinsBackground) {
  for (int skin = 1; skin <= kSkinCount; ++skin) {
    ApplyColorScheme(ui, skin);
    plat::DeleteMemoryDc(dc);
    dc = plat::CreateMemoryDc(240, kClientHeight, 1);
    const auto px = Paint(kRepaintClearBanner);
    for (int x = 40; x < 200; x += 4) {
      ASSERT_EQ(At(px, x, 108), SchemeOf(skin).backgroundColor) << "skin " << skin << " x " << x;
    }
  }
}

TEST_F(PainterTest, StatusLineTexts) {
  struct Case {
    GameClock clock;
    int clueCount, language;
    const char *clockText, *label;
  };
  const Case cases[] = {
      {{9, 5, 7}, 36, 0, "09:05:07    ", "     Schwer"},
      {{12, 30, 0}, 48, 1, "12:30:00    ", "     Easy"},
      {{10, 9, 10}, 30, 1, "10:09:10    ", "     Expert"},
      // A stored count off the four levels: the givens on the board, here three.
      {{0, 0, 0}, 24, 1, "00:00:00    ", "     3 givens"},
      {{0, 0, 0}, 50, 0, "00:00:00    ", "     3 Vorgaben"},
  };
  SetCode(CellAt(g, 3, 3), 7);
  SetCode(CellAt(g, 0, 8), 1);
  SetCode(CellAt(g, 8, 0), 2);
  for (const Case& c : cases) {
    g.clock = c.clock;
    g.settings.clueCount = c.clueCount;
    g.settings.language = c.language;
    Paint(kRepaintFull);
    const auto texts = DrawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.clockText), texts.end()) << c.clockText;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.label), texts.end()) << c.label;
    Paint(kRepaintClock);
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{c.clockText});
  }
}

TEST_F(PainterTest, TextsAreDrawnInTheirFonts) {
  // Each text as the painter draws it, against the same text drawn on the same ground in the font
  // of its description: height in pixels, weight, fixed pitch. Compared inside the Cell's outline
  // and between the status line's separators.
  const ColorScheme& c = SchemeOf(1);
  const plat::Rect cell{CellLeft(8) + 1, CellTop(8) + 1, CellLeft(8) + 23, CellTop(8) + 23};
  const struct {
    const char* what;
    plat::FontDesc font;
    std::string text;
    plat::Rect drawnIn, compared;
    plat::TextAlign align;
    plat::Color ground, color;
    bool opaque;  // the text brings its own ground
  } cases[] = {
      {"pencil mark",
       {10, 400, true},
       "8",
       MarkRect(CellLeft(8), CellTop(8), 7),
       cell,
       plat::kAlignCenter,
       c.evenBoxColor,
       c.enteredColor,
       false},
      {"given digit",
       {20, 700, false},
       "8",
       DigitRect(CellLeft(8), CellTop(8)),
       cell,
       plat::kAlignCenter,
       c.evenBoxColor,
       c.givenColor,
       false},
      {"pad key",
       {20, 700, false},
       "1",
       PadKeyRect(0),
       {PadKeyRect(0).left + 1, PadKeyRect(0).top + 1, PadKeyRect(0).right - 1,
        PadKeyRect(0).bottom - 1},
       plat::kAlignCenter,
       c.padKeyColor,
       c.lineColor,
       false},
      {"clock",
       {14, 700, false},
       "00:08:08    ",
       kClockRect,
       {kClockRect.left, kClockRect.top + 2, kClockRect.right, kClockRect.bottom - 1},
       plat::kAlignLeftVCenter,
       c.backgroundColor,
       c.lineColor,
       true},
  };
  g.clock = {0, 8, 8};
  for (const auto& k : cases) {
    CellAt(g, 8, 8) = {};
    // The Cell painted last leaves its font selected: the pad and the clock must not take it.
    if (std::string(k.what) != "given digit") {
      CellAt(g, 8, 8).code = kPencil;
      CellAt(g, 8, 8).marks[7] = 1;
    } else {
      SetCode(CellAt(g, 8, 8), 8);
    }
    const auto painted = Paint(kRepaintFull);

    const plat::Dc ref = plat::CreateMemoryDc(240, kClientHeight, 1);
    const plat::Object ground = plat::CreateSolidBrush(k.ground);
    const plat::Object font = plat::CreateFont(k.font);
    if (!k.opaque) plat::FillRect(ref, {0, 0, 240, kClientHeight}, ground);
    plat::SelectObject(ref, font);
    plat::SetTextColor(ref, k.color);
    plat::SetBkMode(ref, k.opaque);
    plat::SetBkColor(ref, k.ground);
    plat::DrawText(ref, k.text, k.drawnIn, k.align);
    const auto want = plat::testing::ReadMemoryDc(ref);
    plat::DeleteMemoryDc(ref);
    plat::DeleteObject(font);
    plat::DeleteObject(ground);
    int ink = 0;
    for (int y = k.compared.top; y < k.compared.bottom; ++y) {
      for (int x = k.compared.left; x < k.compared.right; ++x) {
        ASSERT_EQ(At(painted, x, y), At(want, x, y)) << k.what << " at " << x << "," << y;
        ink += At(want, x, y) != k.ground;
      }
    }
    EXPECT_GT(ink, 5) << k.what;
  }
}

TEST_F(PainterTest, WrongValuesShowInWrongColourButMarksDoNot) {
  const ColorScheme& c = SchemeOf(1);
  auto countColor = [&](const std::vector<plat::Color>& px, int col, int row, plat::Color color) {
    int n = 0;
    for (int y = CellTop(row); y < CellTop(row) + 24; ++y) {
      for (int x = CellLeft(col); x < CellLeft(col) + 24; ++x) n += Near(At(px, x, y), color);
    }
    return n;
  };
  g.solution[CellIndex(0, 0)] = 5;
  g.solution[CellIndex(1, 0)] = 5;
  SetCode(CellAt(g, 0, 0), 16);  // entered 6, wrong
  SetCode(CellAt(g, 1, 0), 26);  // flagged 6, wrong
  CellAt(g, 2, 0).code = kPencil;
  CellAt(g, 2, 0).marks = {0, 0, 0, 0, 0, 1, 0, 0, 0};
  g.solution[CellIndex(2, 0)] = 5;
  SetCode(CellAt(g, 3, 0), 17);  // entered 7, right: each Cell against its own solution digit
  g.solution[CellIndex(3, 0)] = 7;
  g.settings.wrongValuesFlag = 1;
  auto px = Paint(kRepaintFull);
  EXPECT_GT(countColor(px, 0, 0, c.wrongColor), 5);
  EXPECT_GT(countColor(px, 1, 0, c.wrongColor), 5);
  EXPECT_EQ(countColor(px, 2, 0, c.wrongColor), 0);
  EXPECT_GT(countColor(px, 2, 0, c.enteredColor), 0);
  EXPECT_EQ(countColor(px, 3, 0, c.wrongColor), 0);
  EXPECT_GT(countColor(px, 3, 0, c.enteredColor), 5);

  g.settings.wrongValuesFlag = 0;
  px = Paint(kRepaintFull);
  EXPECT_EQ(countColor(px, 0, 0, c.wrongColor), 0);
  EXPECT_GT(countColor(px, 0, 0, c.enteredColor), 5);
  EXPECT_GT(countColor(px, 1, 0, c.duplicateColor), 5);
}

// The painter on a shown main window, read back from the window's own picture in device pixels,
// at window sizes that give any number of device pixels per client pixel.
struct OnScreen {
  GameState g;
  Ui ui;
};
OnScreen* shown = nullptr;

int32_t ShownWindowProc(plat::Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  if (msg == plat::kMsgPaint && shown) {
    PaintWindow(shown->g, shown->ui, window, static_cast<RepaintMode>(lParam));
    return 0;
  }
  if (msg == plat::kMsgEraseBackground && shown) {
    plat::FillRect(static_cast<plat::Dc>(wParam), plat::GetClientRect(window),
                   shown->ui.objects.backgroundBrush);
    return 1;
  }
  return plat::DefWindowProc(window, msg, wParam, lParam);
}

struct ScreenLinesTest : ::testing::Test {
  OnScreen scene;
  plat::Handle window = plat::kNone;
  double scale = 1;

  void SetUp() override {
    kw::testing::EnsurePlatform();
    CreateFonts(scene.ui);
    ApplyColorScheme(scene.ui, 1);
    GameState& g = scene.g;
    g.settings.doubleValuesFlag = 0;
    g.settings.language = kLanguageEnglish;
    PutSampleBoard(g);
    g.selection = {4, 4, 4, 4};
    g.clock = {0, 0, 0};
    shown = &scene;
    plat::RegisterWindowClass({"KwLines", &ShownWindowProc, 0});
    window = plat::CreateMainWindow("KwLines", "Kwadratorium lines");
    const plat::Rect r = plat::GetWindowRect(window);
    plat::MoveWindow(window, {r.left, r.top, r.right, r.top + kClientHeight});
    plat::ShowWindow(window);
  }
  void TearDown() override {
    plat::DestroyWindow(window);
    plat::testing::ProcessEvents();
    shown = nullptr;
    DeleteDrawingObjects(scene.ui.objects);
  }

  void Paint(RepaintMode mode) { plat::SendMessage(window, plat::kMsgPaint, 0, mode); }
  int Device(int client) const { return static_cast<int>(std::lround(client * scale)); }
  bool Ink(int x, int y, plat::Color c) const {
    return plat::testing::FramePixel(window, x, y) == c;
  }
  // Pixels of the colour from (x, y) on, one step of (dx, dy) at a time.
  int Run(int x, int y, int dx, int dy, plat::Color c) const {
    int n = 0;
    while (Ink(x + n * dx, y + n * dy, c)) ++n;
    return n;
  }

  // Every line of the layout, each as thick as its pen at every device pixel of its length; the
  // pad keys' edges straight. Returns the places where they are not.
  std::vector<std::string> BrokenLines() const {
    std::vector<std::string> broken;
    const plat::Color line = SchemeOf(1).lineColor;
    const int thin = std::max(1, static_cast<int>(scale)), thick = static_cast<int>(3 * scale);
    auto note = [&broken](const std::string& what, int at, int got, int want) {
      if (broken.size() < 12)
        broken.push_back(what + " at device " + std::to_string(at) + ": " + std::to_string(got) +
                         " instead of " + std::to_string(want));
    };
    // The separators: from the row their pen starts on, both ends a pixel past the board.
    for (int y : {kUpperSeparatorY, kLowerSeparatorY}) {
      const int top = Device(y - 1);
      for (int x = Device(kSeparatorLeft - 1); x < Device(kSeparatorRight + 2); ++x) {
        const int got = Run(x, top, 0, 1, line);
        if (got != thick || Ink(x, top - 1, line))
          note("separator " + std::to_string(y), x, got, thick);
      }
    }
    // Each Cell's four sides, from its outer edge inwards, between its corners.
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        const int l = Device(CellLeft(c)), t = Device(CellTop(r));
        const int rt = Device(CellLeft(c) + kCellSize) - 1, b = Device(CellTop(r) + kCellSize) - 1;
        const std::string cell = "cell " + std::to_string(c) + "," + std::to_string(r);
        for (int y = t + thin; y <= b - thin; ++y) {
          if (int got = Run(l, y, 1, 0, line); got != thin) note(cell + " left side", y, got, thin);
          if (int got = Run(rt, y, -1, 0, line); got != thin)
            note(cell + " right side", y, got, thin);
        }
        for (int x = l + thin; x <= rt - thin; ++x) {
          if (int got = Run(x, t, 0, 1, line); got != thin) note(cell + " top side", x, got, thin);
          if (int got = Run(x, b, 0, -1, line); got != thin)
            note(cell + " bottom side", x, got, thin);
        }
      }
    }
    // The pad keys: their fill reaches the same device edges on every row and every column.
    for (int k = 0; k < 9; ++k) {
      const plat::Rect key = PadKeyRect(k);
      const int l = Device(key.left), t = Device(key.top);
      const int rt = Device(key.right) - 1, b = Device(key.bottom) - 1;
      const plat::Color fill = plat::testing::FramePixel(window, l, t);
      const std::string name = "pad key " + std::to_string(k);
      for (int y = t; y <= b; ++y)
        if (!Ink(l, y, fill) || Ink(l - 1, y, fill) || !Ink(rt, y, fill) || Ink(rt + 1, y, fill))
          note(name + " side", y, 0, 1);
      for (int x = l; x <= rt; ++x)
        if (!Ink(x, t, fill) || Ink(x, t - 1, fill) || !Ink(x, b, fill) || Ink(x, b + 1, fill))
          note(name + " edge", x, 0, 1);
    }
    return broken;
  }
};

TEST_F(ScreenLinesTest, EveryLineIsWholeAtEveryWindowSizeAfterEachKindOfRepaint) {
  // A resize sweep through sizes in desktop pixels; under a desktop scale (QT_SCALE_FACTOR) each
  // is a fraction more device pixels. Some are wider than the screen's shape, so it is centred.
  for (int height = 300; height <= 1140; height += 10) {
    const plat::Size size{height * 240 / 294 + (height % 30), height};
    plat::testing::ResizeWindow(window, size);
    plat::testing::ProcessEvents();
    scale = plat::testing::Scale(window);
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) +
                           " scale " + std::to_string(scale);
    scene.g.clock = {0, 0, 0};
    scene.g.selection = {4, 4, 4, 4};
    Paint(kRepaintFull);
    EXPECT_EQ(BrokenLines(), std::vector<std::string>{}) << at << " full repaint";
    scene.g.clock = {11, 48, 59};
    Paint(kRepaintClock);
    EXPECT_EQ(BrokenLines(), std::vector<std::string>{}) << at << " clock repaint";
    scene.g.selection = {1, 7, 4, 4};
    Paint(kRepaintSelection);
    EXPECT_EQ(BrokenLines(), std::vector<std::string>{}) << at << " selection repaint";
  }
}

// Every device pixel the painter draws at a whole zoom, as a digest: the board with givens, an
// entered digit, a pencil cell with a flagged candidate, through a full, a clock, a selection, a
// solved and a banner-clearing repaint, in three skins at zooms 1 and 2. The digests were taken
// from the painter before lines were kept whole at fractional scales and pictures drawn for their
// size, which left these pixels as they were; a new font package can change them as well (then
// look at the pictures the test writes and take the new digests).
TEST_F(PainterTest, AtWholeZoomsEveryPixelIsAsBefore) {
  PutSampleBoard(g);
  const struct {
    int skin, zoom;
    std::vector<uint64_t> digests;  // after each repaint below
  } cases[] = {
      {1,
       1,
       {0xd076033ba02900f1, 0x1b85fd0d8a8ba6cb, 0xb94d6485aeded44f, 0x2b84488d46efcb3a,
        0x1a74cd849e69b5ee}},
      {1,
       2,
       {0x19a6fc554c77dddd, 0x560ea434dfcb99de, 0xebe8ebcaf66da31a, 0x388e1d772b1be597,
        0x3fde490150ed06c9}},
      {3,
       1,
       {0x5331f6aa9cff2c5c, 0x2ab218f39356157a, 0x3a552da4ac23d329, 0x48e899d1f7647e24,
        0x10ec9a6ec6ebab5f}},
      {3,
       2,
       {0x146c0f50633a4628, 0xf0276a5311db6ff6, 0x0c26ec70ec2d1689, 0x3a9aeecbcfe7e9d6,
        0x610811a4c72da908}},
      {6,
       1,
       {0x21371e6e86dc4ec7, 0xc5960a460f1e49d3, 0xfd44993e80cad4cf, 0x818d9df8c8ad8ffb,
        0x4a440731d4421da0}},
      {6,
       2,
       {0x3745f3d4d36ee6f7, 0x3387c41ae9b0eb7b, 0x9d32da5e9cea610f, 0xb6dc9003198740ae,
        0x3753f1014236c24e}},
  };
  for (const auto& c : cases) {
    ApplyColorScheme(ui, c.skin);
    const plat::Dc picture = plat::CreateMemoryDc(240, kClientHeight, c.zoom);
    plat::FillRect(picture, {0, 0, 240, kClientHeight}, ui.objects.backgroundBrush);
    g.clock = {0, 0, 0};
    g.selection = {4, 4, 4, 4};
    g.solvedFlag = 0;
    std::vector<uint64_t> digests;
    const auto paint = [&](RepaintMode mode) {
      PaintBoard(g, ui, picture, mode);
      const std::vector<plat::Color> pixels = plat::ReadMemoryDcZoomed(picture);
      uint64_t digest = 14695981039346656037ull;  // FNV-1a over the pixels' bytes
      for (plat::Color p : pixels) {
        for (int shift : {0, 8, 16}) digest = (digest ^ ((p >> shift) & 0xFF)) * 1099511628211ull;
      }
      digests.push_back(digest);
      if (getenv("KW_PICTURES")) {
        const std::string name = std::string(getenv("KW_PICTURES")) + "/skin" +
                                 std::to_string(c.skin) + "-zoom" + std::to_string(c.zoom) + "-" +
                                 std::to_string(digests.size()) + ".png";
        plat::SavePicturePng(name, 240 * c.zoom, kClientHeight * c.zoom, pixels);
      }
    };
    paint(kRepaintFull);
    g.clock = {11, 48, 59};
    paint(kRepaintClock);
    g.selection = {1, 7, 4, 4};
    paint(kRepaintSelection);
    g.solvedFlag = 1;
    paint(kRepaintFull);
    paint(kRepaintClearBanner);
    plat::DeleteMemoryDc(picture);
    EXPECT_EQ(digests, c.digests) << "skin " << c.skin << " zoom " << c.zoom;
  }
}

TEST_F(PainterTest, ApplyingASkinKeepsOneSetOfObjects) {
  const int live = plat::testing::LiveObjectCount();
  ApplyColorScheme(ui, 5);
  ApplyColorScheme(ui, 5);
  EXPECT_EQ(plat::testing::LiveObjectCount(), live);
}

}  // namespace
}  // namespace kw
