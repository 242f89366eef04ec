// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/pictures.h"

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
      if (kGiven[i] != '.') SetCode(CellAt(g, col, row), digit);
    }
  }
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
      const int col = x * 5 / size, row = y * 5 / size;
      // A darker seam between tiles where the size leaves room for one.
      const bool seam = size >= 32 && ((x + 1) * 5 / size != col || (y + 1) * 5 / size != row);
      p.pixels[y * size + x] = seam ? kIconGap : IconTileColor(col, row);
    }
  }
  return p;
}

Picture FlagOfGermany() {
  Picture p{16, 12, std::vector<plat::Color>(16 * 12)};
  FillRows(p, 0, 4, 0x000000);
  FillRows(p, 4, 8, 0xDD0000);
  FillRows(p, 8, 12, 0xFFCE00);
  return p;
}

Picture FlagOfUnitedKingdom() {
  constexpr plat::Color blue = 0x012169, white = 0xFFFFFF, red = 0xC8102E;
  Picture p{16, 12, std::vector<plat::Color>(16 * 12, blue)};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double cx = x + 0.5 - 8, cy = y + 0.5 - 6;
      // Distances to the two diagonals of a 16 × 12 field, in pixels.
      const double d1 = std::fabs(cx * 12 - cy * 16) / 20, d2 = std::fabs(cx * 12 + cy * 16) / 20;
      plat::Color c = blue;
      if (d1 < 1.6 || d2 < 1.6) c = white;
      if (d1 < 0.6 || d2 < 0.6) c = red;
      if (std::fabs(cx) < 2.5 || std::fabs(cy) < 2.5) c = white;
      if (std::fabs(cx) < 1.5 || std::fabs(cy) < 1.5) c = red;
      p.pixels[y * 16 + x] = c;
    }
  }
  return p;
}

Picture ScreenPicture(const Fonts& fonts, int skin, int zoom) {
  const int clientHeight = plat::kScreenHeight - plat::kTitleStripHeight - plat::kMenuBarHeight;
  Ui ui;
  ui.fonts = fonts;
  ApplyColorScheme(ui, skin);
  GameState g = SampleGame();
  const plat::Dc dc = plat::CreateMemoryDc(plat::kScreenWidth, clientHeight, zoom);
  plat::FillRect(dc, {0, 0, plat::kScreenWidth, clientHeight}, ui.objects.backgroundBrush);
  RefreshDuplicateFlags(g);
  PaintBoard(g, ui, dc, kRepaintFull);
  const std::vector<plat::Color> client = plat::ReadMemoryDcZoomed(dc);
  plat::DeleteMemoryDc(dc);
  DeleteDrawingObjects(ui.objects);

  const int width = plat::kScreenWidth * zoom, height = plat::kScreenHeight * zoom;
  const int top = plat::kTitleStripHeight * zoom, bar = height - plat::kMenuBarHeight * zoom;
  Picture p{width, height, std::vector<plat::Color>(static_cast<size_t>(width) * height)};
  FillRows(p, 0, top, kTitleStripColor);
  std::copy(client.begin(), client.end(), p.pixels.begin() + top * width);
  FillRows(p, bar, height, kMenuBarColor);
  // Two text buttons, as plain blocks: at this size a picture of the bar needs no words.
  for (int y = bar + 4 * zoom; y < height - 4 * zoom; ++y) {
    for (int x = 4 * zoom; x < 24 * zoom; ++x) {
      p.pixels[y * width + x] = kMenuButtonColor;
      p.pixels[y * width + x + 28 * zoom] = kMenuButtonColor;
    }
  }
  return p;
}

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
      out.pixels[y * out.width + x] = static_cast<plat::Color>(
          ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 | ((sum[2] + n / 2) / n));
    }
  }
  return out;
}

Picture SkinPreview(const Fonts& fonts, int skin) {
  return Shrink(ScreenPicture(fonts, skin), 4);
}

void RegisterPictures(const Fonts& fonts) {
  const auto add = [](int id, const Picture& p) {
    plat::RegisterImage(id, p.width, p.height, p.pixels);
  };
  // The window icon shows with the first frame; the flags and the skin previews only in their
  // dialogs, so they are made when one first opens (each preview is a whole painted screen).
  add(kIconProgram, ProgramIcon(32));
  add(kIconProgram, ProgramIcon(16));
  const auto later = [&add](int id, auto make) {
    plat::RegisterImageMaker(id, [add, id, make] { add(id, make()); });
  };
  later(kBitmapFlagGermany, FlagOfGermany);
  later(kBitmapFlagUk, FlagOfUnitedKingdom);
  const int previews[kSkinCount] = {kBitmapPreviewOrchid, kBitmapPreviewPlain,
                                    kBitmapPreviewNite,   kBitmapPreviewDjungle,
                                    kBitmapPreviewFog,    kBitmapPreviewExotic};
  for (int skin = 1; skin <= kSkinCount; ++skin) {
    later(previews[skin - 1], [fonts, skin] { return SkinPreview(fonts, skin); });
  }
}

}  // namespace kw
