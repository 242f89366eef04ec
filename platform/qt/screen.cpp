// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The screen queries: the emulated handheld screen, unless a test asks for another.
#include <optional>

#include "platform/platform.h"
#include "platform/testing.h"

namespace plat {
namespace {

struct ScreenReport {
  std::optional<Size> rawFrameBuffer;
  Size metrics{kScreenWidth, kScreenHeight};
} screen;

}  // namespace

std::optional<Size> QueryRawFrameBuffer() {
  return screen.rawFrameBuffer;
}

Size GetScreenMetrics() {
  return screen.metrics;
}

void testing::EmulateScreen(std::optional<Size> rawFrameBuffer, Size metrics) {
  screen = {rawFrameBuffer, metrics};
}

}  // namespace plat
