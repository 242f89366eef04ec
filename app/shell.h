// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The program's frame: start-up, the main window and its messages.
#include <cstdint>
#include <string>

#include "model/game_state.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace kw {

struct Shell {
  GameState game;
  Ui ui;
  plat::Handle window = plat::kNone;
  bool hasMenuBar = false;  // the game plays on without one if it could not be made
  std::string titleText;
  std::string className;
};

// Runs the program with its own shell until the main window ends.
int RunProgram();
// Only the two portrait screens of the handheld are supported.
bool ScreenSupported();
// The shell becomes the window's user data, so the window procedure finds it from the handle.
bool CreateMainWindow(Shell& shell);
void RegisterMainWindowClass(const std::string& className);
bool BuildMenuBar(plat::Handle window);
void InitGame(Shell& shell);
int32_t MainWindowProc(plat::Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam);

}  // namespace kw
