// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// What the game rules ask of the screen. The application wires these to the real window, tests to
// a recorder; an unset function means there is no window yet and the request has no effect.
#include <functional>

namespace kw {

enum RepaintMode : int {
  kRepaintFull = 0,
  kRepaintSelection = 1,
  kRepaintCell = 2,
  kRepaintClock = 4,
  kRepaintFinishStart = 5,
  kRepaintSolvedBanner = 6,
  kRepaintClearBanner = 8,
};

struct ScreenSeam {
  std::function<void(RepaintMode mode)> repaint;
  std::function<void(bool enabled)> enableUndo;
  std::function<void(bool enabled)> enableRedo;
  std::function<void(bool wait)> waitCursor;
  // Keeps what was last painted on screen for a while before the rules go on; input waits.
  std::function<void(int ms)> hold;
};

inline void RequestRepaint(const ScreenSeam& seam, RepaintMode mode) {
  if (seam.repaint) seam.repaint(mode);
}
inline void EnableUndo(const ScreenSeam& seam, bool enabled) {
  if (seam.enableUndo) seam.enableUndo(enabled);
}
inline void EnableRedo(const ScreenSeam& seam, bool enabled) {
  if (seam.enableRedo) seam.enableRedo(enabled);
}
inline void ShowWaitCursor(const ScreenSeam& seam, bool wait) {
  if (seam.waitCursor) seam.waitCursor(wait);
}
inline void HoldFrame(const ScreenSeam& seam, int ms) {
  if (seam.hold) seam.hold(ms);
}

}  // namespace kw
