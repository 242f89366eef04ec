// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The program's pictures, drawn by the program itself: the icon, the two flags and the six skin
// previews (each a quarter-size picture of the whole screen, made by the real painter).
#include <vector>

#include "platform/platform.h"
#include "ui/color_scheme.h"

namespace kw {

struct Picture {
  int width = 0, height = 0;
  std::vector<plat::Color> pixels;  // row by row
};

Picture ProgramIcon(int size);
Picture FlagOfGermany();
Picture FlagOfUnitedKingdom();
// The whole 240 × 320 screen in a skin, with a sample game, drawn at the zoom.
Picture ScreenPicture(const Fonts& fonts, int skin, int zoom = 1);
Picture SkinPreview(const Fonts& fonts, int skin);  // 60 × 80
Picture Shrink(const Picture& p, int factor);

// Registers every picture under its resource number.
void RegisterPictures(const Fonts& fonts);

}  // namespace kw
