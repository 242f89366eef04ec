// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "resources/ui_resources.h"

#include "model/settings.h"
#include "resources/ids.h"
#include "resources/strings.h"

namespace kw {

namespace {

using plat::ControlKind;
using plat::DialogControl;
using plat::MenuItem;

// Builds the program's pop-up menus, menu bar, accelerator table and dialog templates as plain
// data, by value at each call, so a caller can change its copy without touching the next one. A
// pop-up menu takes two steps: NewMenuName or ExtrasMenuName turns the language into a name, and
// LoadMenuResource turns that name into entries. The other tables are picked by number, and an
// unknown number gives an empty result instead of an error. The command and control numbers tie
// the entries to the code that acts on them.
const MenuItem kSeparator{0, "", false};

}  // namespace

// Compares the whole name, case included. The same four strings are spelled out again in
// NewMenuName and ExtrasMenuName, so a name changed in one place only ends in the empty menu.
std::vector<MenuItem> LoadMenuResource(const std::string& name) {
  if (name == "IDM_NEUMENU_ENGLISCH") {
    return {{kCmdEasy, "Easy"},
            {kCmdMedium, "Medium"},
            {kCmdHard, "Hard"},
            {kCmdExpert, "Expert"},
            {kCmdExit, "Exit"}};
  }
  // Holds the same commands in the same order as the English list; a command added to one list
  // alone is missing in the other language.
  if (name == "IDM_NEUMENU_DEUTSCH") {
    return {{kCmdEasy, "Leicht"},
            {kCmdMedium, "Mittel"},
            {kCmdHard, "Schwer"},
            {kCmdExpert, "Experte"},
            {kCmdExit, "Ende"}};
  }
  // The separators part four groups: marking, filling in, files, and settings with the info entry.
  if (name == "IDM_EXTRAMENU_ENGLISCH") {
    return {{kCmdMarkDouble, "Mark double values"},
            {kCmdMarkWrong, "Mark wrong values"},
            kSeparator,
            {kCmdInsertPossible, "Insert possible values ->"},
            {kCmdShowSolution, "Show solution ->"},
            kSeparator,
            {kCmdSave, "Save Sudoku  ..."},
            {kCmdLoad, "Load Sudoku ..."},
            kSeparator,
            {kCmdSkins, "Skins ..."},
            {kCmdLanguage, "Language/Sprache ..."},
            {kCmdInfo, "Info ..."}};
  }
  // Must keep step with the English list, separators included. The language entry reads the same
  // in both, so it can be found from either language.
  if (name == "IDM_EXTRAMENU_DEUTSCH") {
    return {{kCmdMarkDouble, "Doppelte Werte kennzeichnen"},
            {kCmdMarkWrong, "Falsche Werte kennzeichnen"},
            kSeparator,
            {kCmdInsertPossible, "Mögliche Werte eintragen ->"},
            {kCmdShowSolution, "Zeige Lösung ->"},
            kSeparator,
            {kCmdSave, "Sudoku speichern ..."},
            {kCmdLoad, "Sudoku laden ..."},
            kSeparator,
            {kCmdSkins, "Skins ..."},
            {kCmdLanguage, "Language/Sprache ..."},
            {kCmdInfo, "Info ..."}};
  }
  return {};
}

// Any language other than German gets the English menu, so no value leads to a missing one. The
// result points to a string literal and is never freed.
const char* NewMenuName(int language) {
  return language == kLanguageGerman ? "IDM_NEUMENU_DEUTSCH" : "IDM_NEUMENU_ENGLISCH";
}
const char* ExtrasMenuName(int language) {
  return language == kLanguageGerman ? "IDM_EXTRAMENU_DEUTSCH" : "IDM_EXTRAMENU_ENGLISCH";
}

// Text buttons have a label and image 0; image buttons have an empty label, an image and a name in
// the fourth member.
std::vector<plat::MenuBarButton> MenuBarTemplate(int id) {
  if (id != kMenuBarTemplate) return {};
  // The first button carries the German text and the image buttons German names; start-up
  // relabels them for English.
  return {{kCmdNewMenu, TextOf(Text::New, kLanguageGerman), 0},
          {kCmdExtrasMenu, TextOf(Text::Extras, kLanguageGerman), 0},
          {kCmdUndo, "", plat::kImageUndo, TextOf(Text::Undo, kLanguageGerman)},
          {kCmdRedo, "", plat::kImageRedo, TextOf(Text::Redo, kLanguageGerman)}};
}

std::vector<plat::Accelerator> AcceleratorTable(int id) {
  if (id != kAcceleratorTable) return {};
  // No menu or menu-bar button here carries kCmdAbout; this entry is its one way in among these
  // tables.
  return {{true, 'A', kCmdAbout}};
}

// Each control lists its kind, number, text, image, then x, y, width and height. No language is
// passed in, so these texts are the same for German and English.
plat::DialogTemplate DialogTemplateOf(int id) {
  switch (id) {
    case kDlgAbout:
      return {kDlgAbout,
              "About Kwadratorium",
              140,
              57,
              {{ControlKind::Icon, 0, "", kIconProgram, 11, 17, 20, 20},
               {ControlKind::Text, 0, "Kwadratorium Version 1.0", 0, 40, 10, 70, 8}}};
    // The version text stands here and in the About template, so both need the same change.
    case kDlgInfo:
      return {kDlgInfo,
              "",
              137,
              134,
              {{ControlKind::CenteredText, kCtlInfoTitle, "Kwadratorium", 0, 5, 7, 126, 8},
               {ControlKind::CenteredText, kCtlInfoVersion, "Version 1.0", 0, 46, 29, 45, 8},
               {ControlKind::Icon, 0, "", kIconProgram, 60, 44, 20, 20},
               {ControlKind::PushButton, kCtlOk, "OK", 0, 46, 112, 44, 10}},
              "Info",
              kCtlOk};
    // The flags are separate pictures beside the radio buttons, with number 0; only the radio
    // buttons and OK can be told apart by number.
    case kDlgLanguage:
      return {kDlgLanguage,
              "",
              137,
              134,
              {{ControlKind::GroupBox, 0, "", 0, 18, 26, 103, 51},
               {ControlKind::Picture, 0, "", kBitmapFlagUk, 42, 41, 8, 5},
               {ControlKind::Radio, kCtlEnglish, "English", 0, 55, 39, 38, 10},
               {ControlKind::Picture, 0, "", kBitmapFlagGermany, 42, 60, 8, 5},
               {ControlKind::Radio, kCtlDeutsch, "Deutsch", 0, 55, 58, 40, 10},
               {ControlKind::PushButton, kCtlOk, "OK", 0, 46, 101, 44, 10}},
              "Language/Sprache",
              kCtlOk};
    // Three columns 39 apart (x 12, 51, 90) and two rows 56 apart. In the first row a preview runs
    // from y 5 to 41 and its button from 47 to 57; the second row ends at 113, above OK at 119. A
    // further row would need a higher dialog than 134 and a lower OK button.
    case kDlgSkins:
      return {kDlgSkins,
              "",
              137,
              134,
              {{ControlKind::Picture, 0, "", kBitmapPreviewOrchid, 12, 5, 30, 36},
               {ControlKind::Picture, 0, "", kBitmapPreviewPlain, 51, 5, 30, 36},
               {ControlKind::Picture, 0, "", kBitmapPreviewNite, 90, 5, 30, 36},
               {ControlKind::PushRadio, kCtlSkinOrchid, "Orchid", 0, 12, 47, 35, 10},
               {ControlKind::PushRadio, kCtlSkinPlain, "Plain", 0, 51, 47, 35, 10},
               {ControlKind::PushRadio, kCtlSkinNite, "Nite", 0, 90, 47, 35, 10},
               {ControlKind::Picture, 0, "", kBitmapPreviewDjungle, 12, 61, 30, 36},
               {ControlKind::Picture, 0, "", kBitmapPreviewFog, 51, 61, 30, 36},
               {ControlKind::Picture, 0, "", kBitmapPreviewExotic, 90, 61, 30, 36},
               {ControlKind::PushRadio, kCtlSkinDjungle, "Djungle", 0, 12, 103, 35, 10},
               {ControlKind::PushRadio, kCtlSkinFog, "Fog", 0, 51, 103, 35, 10},
               {ControlKind::PushRadio, kCtlSkinExotic, "Exotic", 0, 90, 103, 35, 10},
               {ControlKind::PushButton, kCtlOk, "OK", 0, 46, 119, 44, 10}},
              "Skins",
              kCtlOk};
    default:
      return {};
  }
}

}  // namespace kw
