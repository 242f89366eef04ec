// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Brings the platform up once per test program, on Qt's offscreen platform.
#include <cstdlib>

#include "platform/platform.h"

namespace kw::testing {

inline void EnsurePlatform() {
  static bool ready = [] {
    setenv("QT_QPA_PLATFORM", KW_TEST_QPA, 0);
    static int argc = 1;
    static char name[] = "test_screen";
    static char* argv[] = {name, nullptr};
    return plat::InitPlatform(argc, argv, name);
  }();
  (void)ready;
}

}  // namespace kw::testing
