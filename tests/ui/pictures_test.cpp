// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "screen_env.h"
#include "ui/layout.h"
#include "ui/ui.h"

namespace kw {
namespace {

// A picture written as one letter per pixel, row by row, through a key of colours.
std::vector<std::string> Letters(const Picture& p, const std::map<plat::Color, char>& key) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.height; ++y) {
    std::string row;
    for (int x = 0; x < p.width; ++x) {
      const auto it = key.find(p.pixels[y * p.width + x]);
      row += it == key.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

constexpr plat::Color kYellow = 0xFFFF00, kMagenta = 0xFF00FF, kRed = 0xFF0000;

TEST(PicturesTest, FlagsAreDrawnAsTheirCountriesFlyThem) {
  EXPECT_EQ(Letters(FlagOfGermany(), {{0x000000, 'K'}, {0xDD0000, 'R'}, {0xFFCE00, 'G'}}),
            std::vector<std::string>({
                "KKKKKKKKKKKKKKKK",
                "KKKKKKKKKKKKKKKK",
                "KKKKKKKKKKKKKKKK",
                "KKKKKKKKKKKKKKKK",
                "RRRRRRRRRRRRRRRR",
                "RRRRRRRRRRRRRRRR",
                "RRRRRRRRRRRRRRRR",
                "RRRRRRRRRRRRRRRR",
                "GGGGGGGGGGGGGGGG",
                "GGGGGGGGGGGGGGGG",
                "GGGGGGGGGGGGGGGG",
                "GGGGGGGGGGGGGGGG",
            }));
  // The crosses of the three saints on blue, at 16 × 12.
  EXPECT_EQ(Letters(FlagOfUnitedKingdom(), {{0x012169, 'B'}, {0xFFFFFF, 'W'}, {0xC8102E, 'R'}}),
            std::vector<std::string>({
                "RRWBBBWRRWBBBWRR",
                "WRRWWBWRRWBWWRRW",
                "BWRRWWWRRWWWRRWB",
                "BBWWRRWRRWRRWWBB",
                "WWWWWWWRRWWWWWWW",
                "RRRRRRRRRRRRRRRR",
                "RRRRRRRRRRRRRRRR",
                "WWWWWWWRRWWWWWWW",
                "BBWWRRWRRWRRWWBB",
                "BWRRWWWRRWWWRRWB",
                "WRRWWBWRRWBWWRRW",
                "RRWBBBWRRWBBBWRR",
            }));
}

TEST(PicturesTest, FlagsAreDrawnToTheirGeometryAtAnySize) {
  // At twice the size: the German stripes a third each, the British crosses' centre lines as
  // wide as before in the flag's own measure, and no colour but the flag's own.
  const Picture germany = FlagOfGermany(32, 24), uk = FlagOfUnitedKingdom(32, 24);
  ASSERT_EQ(germany.pixels.size(), 32u * 24u);
  ASSERT_EQ(uk.pixels.size(), 32u * 24u);
  for (int y = 0; y < 24; ++y) {
    EXPECT_EQ(germany.pixels[y * 32 + 5], y < 8 ? 0x000000u : y < 16 ? 0xDD0000u : 0xFFCE00u) << y;
    for (int x = 0; x < 32; ++x) {
      const plat::Color c = uk.pixels[y * 32 + x];
      EXPECT_TRUE(c == 0x012169 || c == 0xFFFFFF || c == 0xC8102E) << x << "," << y;
      // Along the left and top edges, away from the corners the diagonals reach.
      if ((x == 0 && y >= 4 && y < 20) || (y == 0 && x >= 6 && x < 26)) {
        EXPECT_EQ(c == 0xC8102E, (x == 0 && y >= 9 && y <= 14) || (y == 0 && x >= 13 && x <= 18))
            << x << "," << y;
      }
    }
  }
}

TEST(PicturesTest, IconIsFiveByFiveTilesWithAYellowDiagonalAndMagentaCorners) {
  // At 16 pixels the tiles touch.
  EXPECT_EQ(Letters(ProgramIcon(16), {{kYellow, 'Y'}, {kMagenta, 'M'}, {kRed, 'R'}}),
            std::vector<std::string>({
                "MMMMMMMRRRRRRYYY",
                "MMMMMMMRRRRRRYYY",
                "MMMMMMMRRRRRRYYY",
                "MMMMMMMRRRRRRYYY",
                "MMMMRRRRRRYYYRRR",
                "MMMMRRRRRRYYYRRR",
                "MMMMRRRRRRYYYRRR",
                "RRRRRRRYYYRRRRRR",
                "RRRRRRRYYYRRRRRR",
                "RRRRRRRYYYRRRRRR",
                "RRRRYYYRRRRRRMMM",
                "RRRRYYYRRRRRRMMM",
                "RRRRYYYRRRRRRMMM",
                "YYYYRRRRRRMMMMMM",
                "YYYYRRRRRRMMMMMM",
                "YYYYRRRRRRMMMMMM",
            }));
  // At 32 a darker seam of one pixel parts the tiles; each tile keeps a solid inside.
  const Picture big = ProgramIcon(32);
  ASSERT_EQ(big.pixels.size(), 32u * 32u);
  std::set<plat::Color> seams;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      const plat::Color want = col + row == 4                     ? kYellow
                               : col + row <= 1 || col + row >= 7 ? kMagenta
                                                                  : kRed;
      // The tile's own square, about 6.4 pixels: its inside and the seam after it.
      const int x0 = (col * 32 + 4) / 5, y0 = (row * 32 + 4) / 5;
      for (int y = y0; y < y0 + 5; ++y) {
        for (int x = x0; x < x0 + 5; ++x) {
          EXPECT_EQ(big.pixels[y * 32 + x], want) << "tile " << col << "," << row;
        }
      }
      seams.insert(big.pixels[(y0 + 2) * 32 + ((col + 1) * 32 + 4) / 5 - 1]);
    }
  }
  ASSERT_EQ(seams.size(), 1u);
  const plat::Color seam = *seams.begin();
  EXPECT_TRUE(seam != kYellow && seam != kMagenta && seam != kRed);
  EXPECT_EQ(big.pixels[31 * 32 + 31], seam);
}

TEST(PicturesTest, ShrinkAveragesEachChannelRoundingHalvesUp) {
  // Four 2 × 2 blocks side by side; each channel's sum of four tests one rounding.
  const Picture p{8,
                  2,
                  {0x000000, 0x000000, 0x020000, 0x000000, 0xFF0100, 0xFF0001, 0x030302, 0x000000,
                   0x000000, 0x010101, 0x000000, 0x000000, 0xFF0100, 0xFE0001, 0x000000, 0x000002}};
  const Picture out = Shrink(p, 2);
  ASSERT_EQ(out.width, 4);
  ASSERT_EQ(out.height, 1);
  // Sums: 1 → 0; 2 → 1 (a half rounds up); 1019 → 255; 3 → 1, 3 → 1, 4 → 1.
  EXPECT_EQ(out.pixels, std::vector<plat::Color>({0x000000, 0x010000, 0xFF0101, 0x010101}));
}

struct SkinPictureTest : ::testing::TestWithParam<int> {
  Ui ui;
  void SetUp() override {
    kw::testing::EnsurePlatform();
    CreateFonts(ui);
  }
};

TEST_P(SkinPictureTest, ScreenAndPreviewShowTheWholeScreenInTheSkin) {
  const int skin = GetParam();
  const ColorScheme& c = SchemeOf(skin);
  plat::testing::TakeDrawnTexts();
  const Picture screen = ScreenPicture(ui.fonts, skin);
  // One game in the middle of play: givens, two entered digits (8 in row 1, 1 in row 2), a
  // pencil cell with candidates 6 and 8 in the centre, and the clock at 3 minutes 27.
  // A Cell reads as its digit, as its candidates in brackets, or as a dot.
  std::vector<std::string> cells(81, ".");
  std::string clock, level;
  for (const auto& [text, r] : plat::testing::TakeDrawnTexts()) {
    for (int i = 0; i < 81; ++i) {
      const int left = CellLeft(i % 9), top = CellTop(i / 9);
      if (r == DigitRect(left, top)) cells[i] = text;
      for (int k = 0; k < 9; ++k) {
        if (r != MarkRect(left, top, k)) continue;
        if (cells[i] == ".") cells[i] = "()";
        cells[i].insert(cells[i].size() - 1, text);
      }
    }
    if (r == kClockRect) clock = text;
    if (r == kDifficultyRect) level = text;
  }
  std::vector<std::string> board(9);
  for (int i = 0; i < 81; ++i) board[i / 9] += cells[i];
  EXPECT_EQ(board, std::vector<std::string>({"98.6.7..3", ".51.4..6.", "2..5.3..1", ".3.9.4.7.",
                                             "..5.(68).3..", ".2.3.1.8.", "5..4.6..8", ".4..3..1.",
                                             "8..1.2..4"}));
  EXPECT_EQ(clock, "00:03:27    ");
  EXPECT_EQ(level, "     Medium") << "the sample game is labelled in English";
  ASSERT_EQ(screen.width, 240);
  ASSERT_EQ(screen.height, 320);
  const auto at = [&screen](int x, int y) { return screen.pixels[y * 240 + x]; };
  // The title strip over the first 26 rows, the menu bar under the last 26; the client area
  // between them, as the painter draws it: Cell (8, 8) is in an even box away from the
  // selection, Cell (5, 8) in an odd one, and the background shows left of the board.
  const plat::Color title = at(120, 0), bar = at(239, 319);
  EXPECT_EQ(at(0, 25), title);
  EXPECT_NE(at(0, 26), title);
  EXPECT_EQ(at(0, 294), bar);
  EXPECT_NE(at(0, 293), bar);
  EXPECT_EQ(at(5, 150), c.backgroundColor);
  EXPECT_EQ(at(207, 26 + 199), c.evenBoxColor);
  EXPECT_EQ(at(133, 26 + 199), c.oddBoxColor);
  // The selected Cell (2, 1) and a Cell of its box.
  EXPECT_EQ(at(59, 26 + 27), c.selectedColor);
  EXPECT_EQ(at(11, 26 + 3), c.evenHighlightColor);

  // The menu bar's two text buttons, as blocks inset by four pixels.
  const plat::Color button = at(4, 298);
  EXPECT_NE(button, bar);
  for (int y = 294; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      const bool inBlock = y >= 298 && y < 316 && ((x >= 4 && x < 24) || (x >= 32 && x < 52));
      EXPECT_EQ(at(x, y), inBlock ? button : bar) << x << "," << y;
    }
  }

  // At the scale the Skins dialog paints its preview at (five device pixels for each of its 52
  // columns), the client's picture ends a row short of the menu bar: the background fills that
  // row too, down the left edge as everywhere there.
  const double scale = 5.0 * 52 / 240;
  const Picture dialog = ScreenPicture(ui.fonts, skin, scale);
  const int top = static_cast<int>(std::lround(26 * scale));
  const int menuBar = static_cast<int>(std::lround(294 * scale));
  for (int y = top; y < menuBar; ++y)
    ASSERT_EQ(dialog.pixels[static_cast<size_t>(y) * dialog.width], c.backgroundColor)
        << "row " << y;
  EXPECT_NE(dialog.pixels[static_cast<size_t>(menuBar) * dialog.width], c.backgroundColor);

  // The preview at the sizes it is shown at: one device pixel per pixel, the Skins dialog at
  // zoom 1 (52 × 69) and at twice and four times the size, and a size whose shape rounds to a row
  // more than the screen shrinks to (53 × 71).
  for (const plat::Size size : {plat::Size{60, 80}, plat::Size{52, 69}, plat::Size{120, 160},
                                plat::Size{240, 320}, plat::Size{53, 71}}) {
    const Picture preview = SkinPreview(ui.fonts, skin, size.width, size.height);
    const int w = size.width;
    ASSERT_EQ(preview.width, w);
    ASSERT_EQ(preview.height, size.height);
    ASSERT_EQ(preview.pixels.size(), static_cast<size_t>(w) * size.height);
    EXPECT_EQ(preview.pixels[0], title);
    EXPECT_EQ(preview.pixels.back(), bar);
    EXPECT_EQ(preview.pixels[size.height / 2 * w], c.backgroundColor);
  }
  // Drawn at its size, not stretched: at half the screen's size the two pixels of background
  // between the first two columns of boxes (x 82 and 83) are one pixel of background, sharp on
  // every row of the board's Cells; a stretched quarter-size picture smears them.
  const Picture half = SkinPreview(ui.fonts, skin, 120, 160);
  for (int row = 0; row < 9; ++row) {
    const int y = (26 + CellTop(row) + 12) / 2;
    EXPECT_EQ(half.pixels[y * 120 + 41], c.backgroundColor) << "row " << row;
  }
  // A quarter-size picture of the screen, and one of half its size: each pixel about the mean
  // colour of the screen's pixels it stands for, thin lines and small digits toned down, not
  // dropped nor drawn a whole pixel wide.
  for (const int factor : {4, 2}) {
    const int w = 240 / factor;
    const Picture small = SkinPreview(ui.fonts, skin, w, 320 / factor);
    int off = 0;
    for (int y = 0; y < 320 / factor; ++y) {
      for (int x = 0; x < w; ++x) {
        for (const int shift : {0, 8, 16}) {
          int sum = 0;
          for (int dy = 0; dy < factor; ++dy)
            for (int dx = 0; dx < factor; ++dx)
              sum += (at(x * factor + dx, y * factor + dy) >> shift) & 0xFF;
          const int shown = (small.pixels[y * w + x] >> shift) & 0xFF;
          off += std::abs(shown - sum / (factor * factor)) > 8;
        }
      }
    }
    EXPECT_EQ(off, 0) << "at a " << factor << "th of the size";
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinPictureTest, ::testing::Range(1, kSkinCount + 1));

}  // namespace
}  // namespace kw
