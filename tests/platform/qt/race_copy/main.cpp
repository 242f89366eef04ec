// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// One copy in the single-instance race of tests/platform/qt/single_instance_test.cpp, in a
// process of its own: once ready, it waits for the go on its standard input, then does what the
// game does at start-up. The running copy stays until its standard input closes, then tells how
// many requests to come to the front it received. KW_RACE_SESSION names the session the copies
// share; KW_RACE_USER, when set, the user it runs as; KW_RACE_LEAVE_OPEN, when set, makes the
// running copy end with its window open.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/platform/qt/race_copy/window_names.h"

namespace {

using race::kRaceClass;
using race::kRaceTitle;

int Fail(const char* what) {
  std::fprintf(stderr, "race copy: %s\n", what);
  return 1;
}

void WaitAndProcessEvents() {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  plat::testing::ProcessEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const char* session = std::getenv("KW_RACE_SESSION");
  if (!session) return Fail("KW_RACE_SESSION is not set");
  if (const char* user = std::getenv("KW_RACE_USER")) {
    const uid_t uid = static_cast<uid_t>(std::atoi(user));
    if (setgid(uid) != 0 || setuid(uid) != 0) return Fail("cannot become the user");
  }
  if (!plat::InitPlatform(argc, argv, "race_copy")) return Fail("no platform");
  plat::testing::ShareInstanceSession(session);
  std::printf("\nready\n");
  std::fflush(stdout);
  char go = 0;
  if (read(0, &go, 1) != 1) return Fail("no go");
  const plat::Handle running = plat::FindWindow(kRaceClass, kRaceTitle);
  if (running != plat::kNone) {
    plat::SetForegroundWindow(running);
    std::printf("\nsecond\n");
    return 0;
  }
  plat::RegisterWindowClass({kRaceClass, &plat::DefWindowProc, 0});
  const plat::Handle w = plat::CreateMainWindow(kRaceClass, kRaceTitle);
  if (w == plat::kNone) return Fail("no window");
  std::printf("\nfirst\n");
  std::fflush(stdout);
  for (pollfd in{0, POLLIN, 0}; poll(&in, 1, 0) == 0 || in.revents == 0;) WaitAndProcessEvents();
  // The other copy has sent its request by now; it may still be on its way through the socket.
  for (int wait = 0; wait < 2000 && plat::testing::RaiseRequestsReceived() == 0; ++wait) {
    WaitAndProcessEvents();
  }
  std::printf("\nraised %d\n", plat::testing::RaiseRequestsReceived());
  // As a program that ends with its window still open.
  if (std::getenv("KW_RACE_LEAVE_OPEN")) return 0;
  plat::DestroyWindow(w);
  return 0;
}
