// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Work done in a child process: one that may block, be killed, or run as another user.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kw::testing {

// Runs `work` in a child process and returns its result, or -1 when the child did not end by
// itself within `seconds` (it is stopped then) or died otherwise.
inline int InChildProcess(const std::function<int()>& work, unsigned seconds = 10) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    _exit(work());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr uid_t kOtherUser = 65534;  // nobody

// Runs `work` in a child process as another user, so that a file of this one is someone else's;
// 99 when the child cannot become that user.
inline int AsOtherUser(const std::function<int()>& work, unsigned seconds = 10) {
  return InChildProcess(
      [&] {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) return 99;
        return work();
      },
      seconds);
}

}  // namespace kw::testing
