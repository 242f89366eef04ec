// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr const char* kUsage =
    "usage: kwadratorium [--help | --version]\n"
    "Starts the Sudoku game in its own window. It takes no other arguments.\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the platform starts, so that they need no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kwadratorium %s\n", KW_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The toolkit sees only the program's name: nothing from the command line reaches it.
  static int toolkitArgc = 1;
  if (!plat::InitPlatform(toolkitArgc, argv, kw::kProgramName)) return 1;
  plat::SetDesktopFileName(KW_APP_ID);
  return kw::RunProgram();
}
