// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "ui/dialog_procs.h"

#include <array>

#include "resources/ids.h"
#include "resources/strings.h"
#include "storage/settings_store.h"

namespace kw {

namespace {

// Radio button numbers in skin order 1..6.
constexpr std::array<int, kSkinCount> kSkinButtons = {
    kCtlSkinOrchid, kCtlSkinPlain, kCtlSkinNite, kCtlSkinDjungle, kCtlSkinFog, kCtlSkinExotic};

// A command message carries the control's number in the low word of wParam; the high word is
// dropped so that it can't upset the comparison with the kCtl numbers.
int CommandOf(uint32_t wParam) {
  return static_cast<int>(plat::LowWord(wParam));
}

// The dialog must have been opened with a non-null DialogContext as its parameter. The Language
// and Skins handlers call this before they look at msg, so it must be there from their first
// message on.
DialogContext& ContextOf(plat::Handle dialog) {
  return *static_cast<DialogContext*>(plat::GetDialogParam(dialog));
}

}  // namespace

bool AboutDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t) {
  if (msg == plat::kMsgInitDialog) {
    plat::InitFullScreenDialog(dialog);
    plat::ForceSoftKeyboardDown(dialog);
    return true;
  }
  if (msg == plat::kMsgCommand && CommandOf(wParam) == kCtlDone) {
    plat::EndDialog(dialog, 1);
    return true;
  }
  return false;
}

// Changes no setting itself: OK stores the record as it stands.
bool InfoDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t) {
  if (msg == plat::kMsgCommand && CommandOf(wParam) == kCtlOk) {
    SaveSettings(*ContextOf(dialog).settings);
    plat::ForceSoftKeyboardDown(dialog);
    plat::EndDialog(dialog, 0);
    return true;
  }
  return false;
}

void LabelMenuBar(plat::Handle window, int language) {
  plat::SetMenuBarButtonText(window, kCmdNewMenu, TextOf(Text::New, language));
  plat::SetMenuBarButtonName(window, kCmdUndo, TextOf(Text::Undo, language));
  plat::SetMenuBarButtonName(window, kCmdRedo, TextOf(Text::Redo, language));
}

bool LanguageDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t) {
  const DialogContext& context = ContextOf(dialog);
  Settings& s = *context.settings;
  if (msg == plat::kMsgInitDialog) {
    // A language value other than German shows as English, so exactly one of the two buttons is
    // checked.
    const bool german = s.language == kLanguageGerman;
    plat::CheckDlgButton(dialog, kCtlDeutsch, german);
    plat::CheckDlgButton(dialog, kCtlEnglish, !german);
    return false;
  }
  if (msg != plat::kMsgCommand) return false;
  switch (CommandOf(wParam)) {
    // A press changes the shared record and relabels the menu bar at once; OK below only stores
    // the choice and passes it to the toolkit.
    case kCtlEnglish:
      s.language = kLanguageEnglish;
      LabelMenuBar(context.window, s.language);
      return false;
    case kCtlDeutsch:
      s.language = kLanguageGerman;
      LabelMenuBar(context.window, s.language);
      return false;
    case kCtlOk:
      SaveSettings(s);
      plat::SetToolkitLanguage(TextOf(Text::LanguageCode, s.language));
      plat::EndDialog(dialog, 0);
      return true;
    default:
      return false;
  }
}

bool SkinsDialogProc(plat::Handle dialog, uint32_t msg, uint32_t wParam, uint32_t) {
  const DialogContext& context = ContextOf(dialog);
  Settings& s = *context.settings;
  if (msg == plat::kMsgInitDialog) {
    for (int button : kSkinButtons) plat::CheckDlgButton(dialog, button, false);
    // Skin 3 checks entry 2, Nite; s.skin must be 1..6 here, since the index isn't clamped as it
    // is in SchemeOf.
    plat::CheckDlgButton(dialog, kSkinButtons[s.skin - 1], true);
    return false;
  }
  if (msg != plat::kMsgCommand) return false;
  const int command = CommandOf(wParam);
  if (command == kCtlOk) {
    SaveSettings(s);
    // The drawing objects change only here, on OK; until then a press just sets s.skin.
    ApplyColorScheme(*context.ui, s.skin);
    plat::EndDialog(dialog, 0);
    return true;
  }
  // A command that matches no button leaves the skin alone; the Fog button, entry 4, sets skin 5.
  for (int i = 0; i < kSkinCount; ++i) {
    if (kSkinButtons[i] == command) s.skin = i + 1;
  }
  return false;
}

}  // namespace kw
