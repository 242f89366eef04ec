// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/shell.h"

#include "app/commands.h"
#include "app/keys.h"
#include "generator/new_game.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "resources/ui_resources.h"
#include "storage/settings_store.h"
#include "ui/accessible_items.h"
#include "ui/dialog_procs.h"
#include "ui/painter.h"
#include "ui/pictures.h"
#include "ui/press.h"

namespace kw {

namespace {

// Starts the program, creates the main window and routes its messages to the code that paints,
// plays and counts time. CreateMainWindow looks for a running copy, checks the screen, makes the
// pictures and the window and sets up the first game; RunProgram then runs the message loop.
// MainWindowProc finds the Shell through the window's user data. The game reaches the window
// through the functions stored in its ScreenSeam; two of them hold a reference to the Shell, so it
// must stay in place and outlive them.
void WireScreenSeam(Shell& shell) {
  ScreenSeam& seam = shell.game.screen;
  // Captured by value below, so the window must exist before the seam is wired.
  const plat::Handle window = shell.window;
  seam.repaint = [window](RepaintMode mode) {
    plat::SendMessage(window, plat::kMsgPaint, 0, static_cast<uint32_t>(mode));
  };
  seam.enableUndo = [&shell](bool enabled) {
    // Tested at each call, not once at wiring: the flag is cleared when the window is destroyed,
    // and a later call then leaves the bar alone.
    if (shell.hasMenuBar) plat::EnableMenuBarButton(shell.window, kCmdUndo, enabled);
  };
  seam.enableRedo = [&shell](bool enabled) {
    if (shell.hasMenuBar) plat::EnableMenuBarButton(shell.window, kCmdRedo, enabled);
  };
  seam.waitCursor = [](bool wait) { plat::SetWaitCursor(wait); };
  seam.hold = [](int ms) { plat::Sleep(ms); };
}

}  // namespace

bool ScreenSupported() {
  plat::Size size = plat::GetScreenMetrics();
  const std::optional<plat::Size> raw = plat::QueryRawFrameBuffer();
  // The raw frame buffer counts only when it is exactly 480 by 640. A reported 320 by 240 fails by
  // itself but passes with such a buffer; any other raw size leaves the reported one to decide.
  if (raw && *raw == plat::Size{480, 640}) size = *raw;
  return size == plat::Size{240, 320} || size == plat::Size{480, 640};
}

int RunProgram() {
  // A local of this function, so it outlives the message loop, as the window's user data and the
  // seam need.
  Shell shell;
  if (!CreateMainWindow(shell)) return 0;
  return plat::RunMessageLoop(shell.window, AcceleratorTable(kAcceleratorTable));
}

bool CreateMainWindow(Shell& shell) {
  // Read before InitGame loads the saved settings. The names thus come from the language a fresh
  // Settings starts with, and a second copy looks for the same window whatever language was saved.
  shell.className = TextOf(Text::WindowClass, shell.game.settings.language);
  shell.titleText = TextOf(Text::Title, shell.game.settings.language);

  const plat::Handle running = plat::FindWindow(shell.className, shell.titleText);
  if (running != plat::kNone) {
    // A copy that holds the name without answering would otherwise leave the player with nothing.
    if (!plat::SetForegroundWindow(running)) {
      plat::MessageBox(plat::kNone, TextOf(Text::NotAnswering, shell.game.settings.language),
                       shell.titleText, plat::kMbOk | plat::kMbIconExclamation);
    }
    return false;
  }

  if (!ScreenSupported()) {
    plat::MessageBox(plat::kNone, TextOf(Text::UnsupportedScreen, shell.game.settings.language),
                     shell.titleText, plat::kMbOk | plat::kMbIconExclamation);
    plat::ExitProcess(0);
  }

  // The window icon is one of the program's own pictures, so they exist before the class.
  CreateFonts(shell.ui);
  // Takes the fonts, so CreateFonts has to come first.
  RegisterPictures(shell.ui.fonts);
  RegisterMainWindowClass(shell.className);
  shell.window = plat::CreateMainWindow(shell.className, shell.titleText, &shell);
  if (shell.window == plat::kNone) return false;
  // Wired before InitGame, so the functions are in place when the first game is made.
  WireScreenSeam(shell);

  if (shell.hasMenuBar) {
    const plat::Rect w = plat::GetWindowRect(shell.window);
    const plat::Rect bar = plat::GetMenuBarRect(shell.window);
    // The window gives up the bar's height at its lower edge: with a bottom of 320 and a bar 20
    // high it ends at 300.
    plat::MoveWindow(shell.window, {w.left, w.top, w.right, w.bottom - (bar.bottom - bar.top)});
  }
  plat::ForceSoftKeyboardDown(shell.window);
  // The game is set up before the timer starts and the window is shown, so neither a tick nor the
  // first display meets an empty one.
  InitGame(shell);
  plat::SetTimer(shell.window, 1, 1000);
  plat::ShowWindow(shell.window);
  plat::UpdateWindow(shell.window);
  // The game runs all the same; the player learns why a second copy may start beside it.
  if (const std::string held = plat::ForeignInstanceLock(); !held.empty()) {
    std::string text = TextOf(Text::ForeignLock, shell.game.settings.language);
    // The text must contain %1 in each language: without it find returns npos and replace throws.
    text.replace(text.find("%1"), 2, held);
    plat::MessageBox(shell.window, text, shell.titleText, plat::kMbOk | plat::kMbIconExclamation);
  }
  return true;
}

void RegisterMainWindowClass(const std::string& className) {
  plat::RegisterWindowClass({className, &MainWindowProc, kIconProgram});
}

bool BuildMenuBar(plat::Handle window) {
  return plat::CreateMenuBar(window, MenuBarTemplate(kMenuBarTemplate));
}

void InitGame(Shell& shell) {
  GameState& g = shell.game;
  // Set before loading, so English stands unless LoadSettings replaces it.
  g.settings.language = kLanguageEnglish;
  LoadSettings(g.settings);
  plat::SetToolkitLanguage(TextOf(Text::LanguageCode, g.settings.language));
  // The bar was built before the settings were loaded. Only English is labelled here; with another
  // language the bar keeps the labels it has.
  if (g.settings.language == kLanguageEnglish && shell.hasMenuBar) {
    LabelMenuBar(shell.window, kLanguageEnglish);
  }
  ApplyColorScheme(shell.ui, g.settings.skin);
  // Seeded before NewGame, which is handed the generator inside g; the tick count makes the seed
  // vary between starts.
  SeedRandom(g.random, plat::GetTickCount());
  NewGame(g);
  ResetPadMarks(g);
  RecordMove(g, g.selection.col, g.selection.row);
}

int32_t MainWindowProc(plat::Handle window, uint32_t msg, uint32_t wParam, uint32_t lParam) {
  auto* owner = static_cast<Shell*>(plat::GetWindowUserData(window));
  // Without a Shell as user data a message gets the default handling, so the cases below can rely
  // on having one.
  if (owner == nullptr) return plat::DefWindowProc(window, msg, wParam, lParam);
  Shell& shell = *owner;
  switch (msg) {
    case plat::kMsgCreate:
      shell.window = window;
      shell.hasMenuBar = BuildMenuBar(window);
      if (shell.hasMenuBar) {
        // Both arrows start greyed, which also blocks their keys, since SendCommand asks the bar
        // first.
        plat::EnableMenuBarButton(window, kCmdUndo, false);
        plat::EnableMenuBarButton(window, kCmdRedo, false);
      }
      return 0;
    case plat::kMsgDestroy:
      plat::ForceSoftKeyboardDown(window);
      if (shell.hasMenuBar) plat::DestroyMenuBar(window);
      shell.hasMenuBar = false;
      // Ends the message loop, after which RunProgram returns.
      plat::PostQuitMessage(0);
      return 0;
    case plat::kMsgActivate:
    case plat::kMsgSettingChange:
      // The shell's activation bookkeeping serves only the input panel, which a desktop lacks.
      return 0;
    case plat::kMsgPaint:
      // Expired before painting, so the picture and the accessible items are made from the same
      // state.
      ExpireNews(shell.game);
      PaintWindow(shell.game, shell.ui, window, static_cast<RepaintMode>(lParam));
      plat::SetAccessibleItems(window, AccessibleItemsOf(shell.game));
      return 0;
    case plat::kMsgEraseBackground:
      plat::FillRect(static_cast<plat::Dc>(wParam), plat::GetClientRect(window),
                     shell.ui.objects.backgroundBrush);
      // Nonzero tells the sender that the background has been erased.
      return 1;
    case plat::kMsgCommand:
      return HandleCommand(shell, wParam, lParam);
    case plat::kMsgTimer:
      TickClock(shell.game);
      return 0;
    case plat::kMsgKeyDown:
      HandleKeyDown(shell, wParam, lParam);
      return 0;
    case plat::kMsgStylusDown:
      HandleStylusDown(shell.game, static_cast<int>(plat::LowWord(lParam)),
                       static_cast<int>(plat::HighWord(lParam)));
      return 0;
    default:
      return plat::DefWindowProc(window, msg, wParam, lParam);
  }
}

}  // namespace kw
