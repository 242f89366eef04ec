// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/color_scheme.h"

#include <array>

#include "ui/ui.h"

namespace kw {

// Maps a skin number to its twelve colours and turns those into the pens and brushes the painter
// selects. ApplyColorScheme releases the previous set, copies the colours SchemeOf finds and
// builds new objects from them, so the handles in ui.objects belong to one skin at a time. Fonts
// are made separately and don't depend on the skin.
const ColorScheme& SchemeOf(int skin) {
  // Columns: background, line, given, entered, duplicate, wrong, odd box, even box, selected,
  // odd highlight, even highlight, pad key.
  static const std::array<ColorScheme, kSkinCount> schemes = {{
      {0xC0C0C0, 0x8282B4, 0x0000FF, 0x000000, 0xFF0000, 0x00FFFF, 0xEBE6D2, 0xEBD2DC, 0xEBEB64,
       0xEBC8B4, 0xEBB9BE, 0xDEDFDA},  // Orchid
      {0xFFFFFF, 0xA0A0A0, 0x0000FF, 0x000000, 0xFF5A5A, 0x5AFFFF, 0xFFFFFF, 0xFFFFFF, 0xBEBEBE,
       0xE1E1E1, 0xE1E1E1, 0xEBEBEB},  // Plain
      {0x000000, 0x82FF82, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x282828, 0x282828, 0x64A064,
       0x3C503C, 0x3C503C, 0x197319},  // Nite
      {0x008000, 0xFFFFB4, 0x0000FF, 0x000000, 0xFF0000, 0x00FFFF, 0xBEBE5A, 0x3CBE3C, 0xEBEB1E,
       0xD2E664, 0x5AEB46, 0x19AF19},  // Djungle
      {0xD2D2D2, 0x8C8C8C, 0x0000FF, 0x000000, 0xFF0000, 0x00FFFF, 0xE6E6E6, 0xD2D2D2, 0xEBEBEB,
       0xBEBEBE, 0xB4B4B4, 0xBEBEBE},  // Fog
      {0xFFD5B1, 0xFF0080, 0x0000FF, 0x000000, 0xFF0000, 0x00FFFF, 0xFFFA82, 0xE6B4FA, 0xFFBE00,
       0xBEFF28, 0xC896BE, 0xBEFFBE},  // Exotic
  }};
  // Skins count from 1 and the table from 0, so skin 3 reads entry 2, Nite; a number outside 1..6,
  // such as 0 or 7, falls back to Orchid.
  return schemes[skin >= 1 && skin <= kSkinCount ? skin - 1 : 0];
}

// Zeroing each handle makes a second call, or one on a set never built, do nothing. A new pen or
// brush field must join this list too, or its object would outlive the skin.
void DeleteDrawingObjects(DrawingObjects& o) {
  for (plat::Object* obj :
       {&o.thinPen, &o.thickPen, &o.oddBoxBrush, &o.evenBoxBrush, &o.selectedBrush,
        &o.oddHighlightBrush, &o.evenHighlightBrush, &o.padKeyBrush, &o.backgroundBrush}) {
    if (*obj != 0) plat::DeleteObject(*obj);
    *obj = 0;
  }
}

void ApplyColorScheme(Ui& ui, int skin) {
  DrawingObjects& o = ui.objects;
  // Must come before the assignments below, which overwrite the old handles.
  DeleteDrawingObjects(o);
  o.colors = SchemeOf(skin);
  const ColorScheme& c = o.colors;
  o.oddBoxBrush = plat::CreateSolidBrush(c.oddBoxColor);
  o.evenBoxBrush = plat::CreateSolidBrush(c.evenBoxColor);
  o.selectedBrush = plat::CreateSolidBrush(c.selectedColor);
  o.oddHighlightBrush = plat::CreateSolidBrush(c.oddHighlightColor);
  o.evenHighlightBrush = plat::CreateSolidBrush(c.evenHighlightColor);
  o.padKeyBrush = plat::CreateSolidBrush(c.padKeyColor);
  o.thinPen = plat::CreatePen(1, c.lineColor);
  o.thickPen = plat::CreatePen(3, c.lineColor);
  o.backgroundBrush = plat::CreateSolidBrush(c.backgroundColor);
}

void CreateFonts(Ui& ui) {
  ui.fonts.markFont = plat::CreateFont({10, 400, true});
  ui.fonts.digitFont = plat::CreateFont({20, 700, false});
  ui.fonts.statusFont = plat::CreateFont({14, 700, false});
}

}  // namespace kw
