// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/pictures.h"

#include <algorithm>
#include <cmath>

#include "aids/duplicates.h"
#include "model/game_state.h"
#include "resources/ids.h"
#include "ui/painter.h"
#include "ui/ui.h"

namespace kw {

namespace {

constexpr plat::Color kIconYellow = 0xFFFF00, kIconMagenta = 0xFF00FF, kIconRed = 0xFF0000,
                      kIconGap = 0x800000;
constexpr plat::Color kTitleStripColor = 0x0A246A, kMenuBarColor = 0xD4D0C8,
                      kMenuButtonColor = 0xF0F0F0;

// Columns and rows run from 0 to 4, so the sum runs from 0 to 8. Sums 0 and 1 are the three tiles
// at the top left corner, 7 and 8 the three at the bottom right.
plat::Color IconTileColor(int col, int row) {
  if (col + row == 4) return kIconYellow;  // the diagonal from bottom left to top right
  if (col + row <= 1) return kIconMagenta;
  if (col + row >= 7) return kIconMagenta;
  return kIconRed;
}

// A finished game in the middle of play: some givens, entered digits, a pencil cell.
GameState SampleGame() {
  static const char kSolution[] =
      "984617523351249867276583491638924175195768342427351986519476238742835619863192754";
  static const char kGiven[] =
      "9..6.7..3.5..4..6.2..5.3..1.3.9.4.7...5...3...2.3.1.8.5..4.6..8.4..3..1.8..1.2..4";
  GameState g;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const int i = row * 9 + col;
      const uint8_t digit = static_cast<uint8_t>(kSolution[i] - '0');
      g.solution[CellIndex(col, row)] = digit;
      // The digit is taken from kSolution, so kGiven only decides which cells are filled and
      // cannot contradict the solution.
      if (kGiven[i] != '.') SetCode(CellAt(g, col, row), digit);
    }
  }
  // Both cells are '.' in kGiven, and each code is the cell's solution digit plus 10: 8 becomes 18
  // here, 1 becomes 11 below.
  SetCode(CellAt(g, 1, 0), 18);
  SetCode(CellAt(g, 2, 1), 11);
  CellAt(g, 4, 4).code = kPencil;
  CellAt(g, 4, 4).marks = {0, 0, 0, 0, 0, 1, 0, 1, 0};
  g.selection = {2, 1, 2, 1};
  g.clock = {0, 3, 27};
  g.settings.doubleValuesFlag = 0;
  g.settings.language = kLanguageEnglish;
  return g;
}

// Fills rows top to bottom - 1. Nothing is clipped, so the range must lie within the picture.
void FillRows(Picture& p, int top, int bottom, plat::Color color) {
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x) p.pixels[y * p.width + x] = color;
  }
}

}  // namespace

Picture ProgramIcon(int size) {
  Picture p{size, size, std::vector<plat::Color>(size * size)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // A pixel is seam when its right or lower neighbour falls in another tile. At size 32, x = 6
      // gives tile 0 and x = 7 gives tile 1, so column 6 is seam.
      const int col = x * 5 / size, row = y * 5 / size;
      // A darker seam between tiles where the size leaves room for one.
      const bool seam = size >= 32 && ((x + 1) * 5 / size != col || (y + 1) * 5 / size != row);
      p.pixels[y * size + x] = seam ? kIconGap : IconTileColor(col, row);
    }
  }
  return p;
}

Picture FlagOfGermany(int width, int height) {
  Picture p{width, height, std::vector<plat::Color>(static_cast<size_t>(width) * height)};
  FillRows(p, 0, height / 3, 0x000000);
  FillRows(p, height / 3, 2 * height / 3, 0xDD0000);
  FillRows(p, 2 * height / 3, height, 0xFFCE00);
  return p;
}

Picture FlagOfUnitedKingdom(int width, int height) {
  constexpr plat::Color blue = 0x012169, white = 0xFFFFFF, red = 0xC8102E;
  Picture p{width, height, std::vector<plat::Color>(static_cast<size_t>(width) * height, blue)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each pixel's centre on a field of 16 × 12, where the widths below are drawn to.
      const double cx = (x + 0.5) * 16 / width - 8, cy = (y + 0.5) * 12 / height - 6;
      // Distances to the field's two diagonals.
      const double d1 = std::fabs(cx * 12 - cy * 16) / 20, d2 = std::fabs(cx * 12 + cy * 16) / 20;
      plat::Color c = blue;
      if (d1 < 1.6 || d2 < 1.6) c = white;
      if (d1 < 0.6 || d2 < 0.6) c = red;
      if (std::fabs(cx) < 2.5 || std::fabs(cy) < 2.5) c = white;
      if (std::fabs(cx) < 1.5 || std::fabs(cy) < 1.5) c = red;
      p.pixels[static_cast<size_t>(y) * width + x] = c;
    }
  }
  return p;
}

Picture ScreenPicture(const Fonts& fonts, int skin, double scale) {
  const int clientHeight = plat::kScreenHeight - plat::kTitleStripHeight - plat::kMenuBarHeight;
  const auto device = [scale](int p) { return static_cast<int>(std::lround(p * scale)); };
  Ui ui;
  ui.fonts = fonts;
  ApplyColorScheme(ui, skin);
  GameState g = SampleGame();
  const plat::Dc dc = plat::CreateMemoryDc(plat::kScreenWidth, clientHeight, scale);
  plat::FillRect(dc, {0, 0, plat::kScreenWidth, clientHeight}, ui.objects.backgroundBrush);
  RefreshDuplicateFlags(g);
  PaintBoard(g, ui, dc, kRepaintFull);
  const std::vector<plat::Color> client = plat::ReadMemoryDcZoomed(dc);
  plat::DeleteMemoryDc(dc);
  const plat::Color background = ui.objects.colors.backgroundColor;
  DeleteDrawingObjects(ui.objects);

  const int width = device(plat::kScreenWidth), height = device(plat::kScreenHeight);
  const int top = device(plat::kTitleStripHeight);
  const int bar = device(plat::kScreenHeight - plat::kMenuBarHeight);
  Picture p{width, height, std::vector<plat::Color>(static_cast<size_t>(width) * height)};
  FillRows(p, 0, top, kTitleStripColor);
  // The client picture's rows, each scaled on its own, may end a row short of the menu bar.
  FillRows(p, top, bar, background);
  const size_t shown = std::min(client.size(), static_cast<size_t>(bar - top) * width);
  std::copy(client.begin(), client.begin() + static_cast<std::ptrdiff_t>(shown),
            p.pixels.begin() + static_cast<std::ptrdiff_t>(top) * width);
  FillRows(p, bar, height, kMenuBarColor);
  // Two text buttons, as plain blocks: at this size a picture of the bar needs no words.
  for (int y = device(plat::kScreenHeight - plat::kMenuBarHeight + 4);
       y < device(plat::kScreenHeight - 4); ++y) {
    for (int left : {4, 32}) {
      for (int x = device(left); x < device(left + 20); ++x)
        p.pixels[static_cast<size_t>(y) * width + x] = kMenuButtonColor;
    }
  }
  return p;
}

// Averages each factor × factor block per channel. Leftover columns and rows are dropped, and
// factor must not be 0.
Picture Shrink(const Picture& p, int factor) {
  Picture out{p.width / factor, p.height / factor, {}};
  out.pixels.resize(out.width * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const plat::Color c = p.pixels[(y * factor + dy) * p.width + x * factor + dx];
          sum[0] += (c >> 16) & 0xFF;
          sum[1] += (c >> 8) & 0xFF;
          sum[2] += c & 0xFF;
        }
      }
      const int n = factor * factor;
      // Adding n / 2 rounds to nearest: with n = 16, a sum of 40 gives 48 / 16 = 3.
      out.pixels[y * out.width + x] = static_cast<plat::Color>(
          ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 | ((sum[2] + n / 2) / n));
    }
  }
  return out;
}

Picture SkinPreview(const Fonts& fonts, int skin, int width, int height) {
  // Painted at a whole number of times the size it is shown at, the least that gives the painter
  // a device pixel for each screen pixel, and each shown pixel the mean of those it covers: the
  // painter's own pixels, none stretched, and the small text still legible.
  const int factor = std::max(1, (plat::kScreenWidth + width - 1) / width);
  Picture p = Shrink(
      ScreenPicture(fonts, skin, static_cast<double>(factor) * width / plat::kScreenWidth), factor);
  // The screen's shape rounds to whole pixels; the last row stands in for one more.
  p.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = p.height; y < height; ++y)
    std::copy_n(p.pixels.begin() + static_cast<std::ptrdiff_t>(p.height - 1) * width, width,
                p.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  p.height = height;
  return p;
}

void RegisterPictures(const Fonts& fonts) {
  // Each drawn for the size it is shown at, the first time it is shown there.
  const auto add = [](int id, int width, int height, auto draw) {
    plat::RegisterSizedImage(id, width, height, [draw](int w, int h) { return draw(w, h).pixels; });
  };
  add(kIconProgram, 32, 32, [](int w, int h) { return ProgramIcon(std::min(w, h)); });
  add(kBitmapFlagGermany, 16, 12, FlagOfGermany);
  add(kBitmapFlagUk, 16, 12, FlagOfUnitedKingdom);
  const int previews[kSkinCount] = {kBitmapPreviewOrchid, kBitmapPreviewPlain,
                                    kBitmapPreviewNite,   kBitmapPreviewDjungle,
                                    kBitmapPreviewFog,    kBitmapPreviewExotic};
  for (int skin = 1; skin <= kSkinCount; ++skin) {
    add(previews[skin - 1], 60, 80,
        [fonts, skin](int w, int h) { return SkinPreview(fonts, skin, w, h); });
  }
}

}  // namespace kw
