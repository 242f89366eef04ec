// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// What the presentation draws with: the current skin's drawing objects and the three fonts.
#include "ui/color_scheme.h"

namespace kw {

struct Ui {
  DrawingObjects objects;
  Fonts fonts;
};

}  // namespace kw
