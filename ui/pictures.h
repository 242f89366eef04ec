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
// Drawn to their geometry at any size; 16 × 12 is their shape.
Picture FlagOfGermany(int width = 16, int height = 12);
Picture FlagOfUnitedKingdom(int width = 16, int height = 12);
// The whole 240 × 320 screen in a skin, with a sample game, drawn at the scale (device pixels per
// screen pixel, any factor).
Picture ScreenPicture(const Fonts& fonts, int skin, double scale = 1);
// The screen at a small size, 60 × 80 where it is shown at one device pixel per pixel.
Picture SkinPreview(const Fonts& fonts, int skin, int width = 60, int height = 80);
Picture Shrink(const Picture& p, int factor);

// Registers every picture under its resource number.
void RegisterPictures(const Fonts& fonts);

}  // namespace kw
