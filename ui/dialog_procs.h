// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The handlers of the About, Info, Language and Skins dialogs.
#include <cstdint>

#include "model/settings.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace kw {

// What a dialog handler works on: the Settings record, the drawing objects and the main window.
// It travels as the dialog's parameter, so each handler finds it from its dialog's handle.
struct DialogContext {
  Settings* settings = nullptr;
  Ui* ui = nullptr;
  plat::Handle window = plat::kNone;
};

// The menu bar in a language: the first button's text and the image buttons' names.
void LabelMenuBar(plat::Handle window, int language);

bool AboutDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool InfoDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool LanguageDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool SkinsDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);

}  // namespace kw
