// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// For the start-up measurement (bench/startup.py): with KW_FIRST_FRAME_REPORT set, the moment the
// first frame has been painted and handed to the display is written to standard error once, as
// "first-frame <CLOCK_MONOTONIC ns> <width>x<height>". Without it nothing happens.
class QWidget;

namespace plat::qt {

// Called at the end of a top-level widget's paint event.
void NoteFramePainted(const QWidget& window);

}  // namespace plat::qt
