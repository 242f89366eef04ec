// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Where a test stands in for a person or for the desktop, or looks on: one table, left empty by
// the game. The test library (platform/testing/) fills it; nothing of that library is in the game.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

class QAccessibleEvent;

namespace plat::qt {

struct Seams {
  // Stand-ins for a person at the modal parts of the screen: each answers instead of showing.
  std::function<int(const std::string& text, const std::string& caption, uint32_t style)>
      messageBox;
  std::function<int(const std::vector<MenuItem>&, int screenX, int screenY)> popupMenu;
  std::function<std::optional<std::string>(bool save, const std::string& filterLabel)> fileDialog;
  // Called once a dialog has been initialised, in place of its own event loop.
  std::function<void(Handle dialog, int templateId)> dialogShown;
  // Onlookers, told of what happens as it happens.
  void (*accessibleEvent)(QAccessibleEvent* event) = nullptr;
  void (*drawnRectangle)(const Rect& r) = nullptr;
  void (*drawnText)(const std::string& utf8, const Rect& r) = nullptr;
  void (*beep)() = nullptr;
  void (*raiseRequest)() = nullptr;
  void (*processEnding)(int code) = nullptr;  // the program ends its process itself
  // Counts: 1 for each one made, -1 for each one gone.
  void (*drawingObjects)(int change) = nullptr;  // brushes, pens and fonts
  void (*postedCalls)(int change) = nullptr;     // calls posted to the event loop, not yet run
  // Another desktop: what the screen queries report, and the session copies share (empty: the
  // display's own).
  std::optional<Size> rawFrameBuffer;
  Size metrics{kScreenWidth, kScreenHeight};
  std::string instanceSession;
  // Another program holding the clipboard: answers each read (of the markup when `html`) in place
  // of the display's owner.
  std::function<ClipboardData(bool html)> clipboardOwner;
  // How long a later start waits for a running copy to listen (empty: the game's own wait).
  std::optional<int> listenWaitMs;
  // How long it waits for a raised copy's answer (empty: the game's own wait).
  std::optional<int> answerWaitMs;
};

Seams& TheSeams();

}  // namespace plat::qt
