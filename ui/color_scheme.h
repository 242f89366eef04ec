// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The six skins and the drawing objects built from the current one, plus the three fonts.
#include "platform/platform.h"

namespace kw {

struct ColorScheme {
  plat::Color backgroundColor, lineColor, givenColor, enteredColor, duplicateColor, wrongColor;
  plat::Color oddBoxColor, evenBoxColor, selectedColor, oddHighlightColor, evenHighlightColor,
      padKeyColor;
};

constexpr int kSkinCount = 6;
// skin is 1..6: Orchid, Plain, Nite, Djungle, Fog, Exotic.
const ColorScheme& SchemeOf(int skin);

// The live drawing objects; one set exists at a time.
struct DrawingObjects {
  ColorScheme colors{};
  plat::Object oddBoxBrush = 0, evenBoxBrush = 0, selectedBrush = 0, oddHighlightBrush = 0,
               evenHighlightBrush = 0, padKeyBrush = 0, backgroundBrush = 0;
  plat::Object thinPen = 0, thickPen = 0;
};

struct Fonts {
  plat::Object markFont = 0, digitFont = 0, statusFont = 0;
};

struct Ui;  // ui/ui.h

// Deletes the current set (if any) and builds the set of skin.
void ApplyColorScheme(Ui& ui, int skin);
void DeleteDrawingObjects(DrawingObjects& objects);
void CreateFonts(Ui& ui);

}  // namespace kw
