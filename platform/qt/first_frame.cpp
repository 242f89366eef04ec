// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/qt/first_frame.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace plat::qt {

void NoteFramePainted(const QWidget& window) {
  static bool noted = false;
  if (noted) return;
  noted = true;
  if (!std::getenv("KW_FIRST_FRAME_REPORT")) return;
  const int width = window.width(), height = window.height();
  // Once the event loop runs again the painted frame has gone to the display.
  QTimer::singleShot(0, [width, height] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first-frame %lld %dx%d\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, width, height);
    std::fflush(stderr);
  });
}

}  // namespace plat::qt
