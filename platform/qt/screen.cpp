// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The screen queries: the emulated handheld screen, unless a test emulates another.
#include <optional>

#include "platform/platform.h"
#include "platform/qt/seams.h"

namespace plat {

std::optional<Size> QueryRawFrameBuffer() {
  return qt::TheSeams().rawFrameBuffer;
}

Size GetScreenMetrics() {
  return qt::TheSeams().metrics;
}

namespace qt {

Seams& TheSeams() {
  static Seams seams;
  return seams;
}

}  // namespace qt
}  // namespace plat
