#pragma once
// The handlers of the About, Info, Language and Skins dialogs.
#include <cstdint>

#include "model/settings.h"
#include "platform/platform.h"
#include "ui/color_scheme.h"

namespace kw {

// Dialog handlers are plain functions; they reach the one Settings record, the drawing objects
// and the main window through this binding, set once at start-up.
struct DialogContext {
  Settings* settings = nullptr;
  Ui* ui = nullptr;
  plat::Handle window = plat::kNone;
};
void BindDialogs(const DialogContext& context);

bool AboutDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool InfoDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool LanguageDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);
bool SkinsDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam);

}  // namespace kw
