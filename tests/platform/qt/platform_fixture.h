// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A window whose procedure records every message, on Qt's headless platform.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

namespace plat_test {

struct Message {
  plat::Handle window;
  uint32_t msg, wParam, lParam;
};

inline std::vector<Message>& Log() {
  static std::vector<Message> log;
  return log;
}

// What a test wants the procedure to do besides recording; returns true when it handled the
// message itself.
inline std::function<bool(const Message&)>& Reaction() {
  static std::function<bool(const Message&)> reaction;
  return reaction;
}

inline int32_t RecordingProc(plat::Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  const Message m{window, msg, wParam, lParam};
  Log().push_back(m);
  if (Reaction() && Reaction()(m)) return 0;
  return plat::DefWindowProc(window, msg, wParam, lParam);
}

// The messages of one number, in order.
inline std::vector<Message> Logged(uint32_t msg) {
  std::vector<Message> found;
  for (const Message& m : Log())
    if (m.msg == msg) found.push_back(m);
  return found;
}

// Lets a millisecond pass, then handles what arrived (timer ticks among it).
inline void WaitAndProcessEvents() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  plat::testing::ProcessEvents();
}

class PlatformTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", KW_TEST_QPA, 0);
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(plat::InitPlatform(argc, argv, name));
  }

  // A window of a class of its own, so that no two tests share one.
  plat::Handle MakeWindow() {
    const std::string cls = "TestClass" + std::to_string(++classCount_) +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    plat::RegisterWindowClass({cls, &RecordingProc, 0});
    const plat::Handle w = plat::CreateMainWindow(cls, "Test " + cls);
    windows_.push_back(w);
    return w;
  }

  void TearDown() override {
    for (plat::Handle w : windows_) plat::DestroyWindow(w);
    plat::testing::ClearHooks();
    plat::testing::ProcessEvents();
    Reaction() = nullptr;
    Log().clear();
    plat::testing::TakeDrawnRectangles();
    plat::testing::TakeDrawnTexts();
  }

  std::vector<plat::Handle> windows_;

 private:
  static inline int classCount_ = 0;
};

}  // namespace plat_test
