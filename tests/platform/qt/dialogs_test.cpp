// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Modal dialogs from templates, and the other modal parts: pop-up menus, message boxes, file
// dialogs. Hooks stand in for the person; one test runs a dialog's own event loop.
#include "tests/platform/qt/platform_fixture.h"

namespace plat_test {
namespace {

using plat::ControlKind;
using plat::Handle;
using plat::testing::ClickDialogControl;

// The recording procedure ends a dialog with 40 plus the control's id, so OK gives 542 and the
// button with the id 1 gives 41.
constexpr int kEnglish = 1001, kGerman = 1004, kPlain = 1002, kNite = 1003, kOk = 502;

// What the dialog procedure saw: message, control, and the check states at that moment.
struct DialogEvent {
  uint32_t msg;
  // 0 for a message that is not a command, such as the one at initialisation.
  int control;
  bool english, german;
};
// Kept outside the fixture because the dialog procedure is a plain function without access to it.
// SetUp empties the list for each test.
std::vector<DialogEvent> dialogEvents;
// Set at each message, and so from initialisation on. The window's reactions use it to reach a
// dialog that is open in its own loop.
Handle lastDialog = plat::kNone;

// Records first and acts afterwards, so the check states in an event are those the dialog had when
// it called, before the procedure changes anything.
bool RecordingDialogProc(Handle dialog, uint32_t msg, uint32_t wParam, uint32_t) {
  lastDialog = dialog;
  const int control = static_cast<int>(plat::LowWord(wParam));
  dialogEvents.push_back({msg, msg == plat::kMsgCommand ? control : 0,
                          plat::IsDlgButtonChecked(dialog, kEnglish),
                          plat::IsDlgButtonChecked(dialog, kGerman)});
  // German is checked at the start, so a click on English has something to uncheck.
  if (msg == plat::kMsgInitDialog) plat::CheckDlgButton(dialog, kGerman, true);
  if (msg == plat::kMsgCommand && (control == kOk || control == 1))
    plat::EndDialog(dialog, 40 + control);
  return true;
}

// Radio buttons of both kinds, a picture, static text and OK in one template. The order of the
// controls counts: OK is last, and the keyboard test relies on Tab going round from it to English.
const plat::DialogTemplate kLanguageLike{
    207,
    "",
    137,
    134,
    {{ControlKind::GroupBox, 0, "", 0, 18, 26, 103, 51},
     {ControlKind::Radio, kEnglish, "English", 0, 55, 39, 38, 10},
     {ControlKind::Radio, kGerman, "Deutsch", 0, 55, 58, 40, 10},
     {ControlKind::PushRadio, kPlain, "Plain", 0, 12, 80, 35, 10},
     {ControlKind::PushRadio, kNite, "Nite", 0, 51, 80, 35, 10},
     {ControlKind::Picture, 0, "", 5000, 42, 41, 8, 5},
     {ControlKind::CenteredText, 1087, "Kwadratorium", 0, 5, 7, 126, 8},
     {ControlKind::PushButton, kOk, "OK", 0, 46, 101, 44, 10}}};

// Provides the owner window and the picture for the template, and forgets what an earlier dialog
// recorded.
class DialogTest : public PlatformTest {
 protected:
  void SetUp() override {
    window_ = MakeWindow();
    // The template's picture names the image 5000, so it is registered before a test opens the
    // dialog. It is two pixels wide and one high.
    plat::RegisterImage(5000, 2, 1, {0xFF0000, 0x0000FF});
    dialogEvents.clear();
    lastDialog = plat::kNone;
  }
  plat::Handle window_ = plat::kNone;
};

TEST_F(DialogTest, RadioButtonsCheckThemselvesExclusivelyBeforeTheProcedureHears) {
  std::vector<bool> plainNite;
  plat::testing::SetDialogHook([&](Handle dialog, int templateId) {
    EXPECT_EQ(templateId, 207);
    ClickDialogControl(dialog, kEnglish);
    ClickDialogControl(dialog, kEnglish);  // pressing a checked one keeps it checked
    ClickDialogControl(dialog, kGerman);
    ClickDialogControl(dialog, kNite);
    ClickDialogControl(dialog, kPlain);
    // The states are read inside the hook, because after DialogBox returns the dialog is gone and
    // each button would read as unchecked.
    plainNite = {plat::IsDlgButtonChecked(dialog, kPlain), plat::IsDlgButtonChecked(dialog, kNite)};
    ClickDialogControl(dialog, 1087);  // static text: not a button, no command
    ClickDialogControl(dialog, kOk);
  });
  EXPECT_EQ(plat::DialogBox(window_, kLanguageLike, &RecordingDialogProc), 40 + kOk);
  // One message at initialisation and six commands. The second click on English counts, the click
  // on the static text doesn't.
  ASSERT_EQ(dialogEvents.size(), 7u);
  EXPECT_EQ(dialogEvents[0].msg, plat::kMsgInitDialog);
  struct Expected {
    int control;
    bool english, german;
  };
  // The radio buttons of the whole dialog form one group: choosing Plain unchecks the others.
  const std::vector<Expected> expected{{kEnglish, true, false}, {kEnglish, true, false},
                                       {kGerman, false, true},  {kNite, false, false},
                                       {kPlain, false, false},  {kOk, false, false}};
  // The entry 0 is the initialisation, so click i is found at i + 1. In the first one English is
  // already checked and German no longer is, which shows that the buttons change before the
  // procedure is called.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialogEvents[i + 1].msg, plat::kMsgCommand);
    EXPECT_EQ(dialogEvents[i + 1].control, expected[i].control);
    EXPECT_EQ(dialogEvents[i + 1].english, expected[i].english);
    EXPECT_EQ(dialogEvents[i + 1].german, expected[i].german);
  }
  EXPECT_EQ(plainNite, (std::vector<bool>{true, false}));
}

TEST_F(DialogTest, ProcedureSetsCheckStatesAtInitialisation) {
  // Both start as the opposite of what is expected, so a hook that didn't run can't pass for a
  // success.
  bool germanAtHook = false, englishAtHook = true;
  plat::testing::SetDialogHook([&](Handle dialog, int) {
    germanAtHook = plat::IsDlgButtonChecked(dialog, kGerman);
    englishAtHook = plat::IsDlgButtonChecked(dialog, kEnglish);
    // Ended by the hook, not by a control, so the result is this 5 itself, without the 40 that the
    // procedure adds.
    plat::EndDialog(dialog, 5);
  });
  EXPECT_EQ(plat::DialogBox(window_, kLanguageLike, &RecordingDialogProc), 5);
  EXPECT_TRUE(germanAtHook);
  EXPECT_FALSE(englishAtHook);
  EXPECT_FALSE(plat::IsDlgButtonChecked(lastDialog, kGerman)) << "the dialog is gone";
}

TEST_F(DialogTest, FullScreenDialogHasADoneButton) {
  // The template has just a text. A button with the id 1 can therefore come only from the
  // full-screen call at initialisation.
  const plat::DialogTemplate about{
      103, "About", 140, 57, {{ControlKind::Text, 0, "Version", 0, 40, 10, 70, 8}}};
  auto proc = [](Handle dialog, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    if (msg == plat::kMsgInitDialog) plat::InitFullScreenDialog(dialog);
    return RecordingDialogProc(dialog, msg, wParam, lParam);
  };
  plat::testing::SetDialogHook([](Handle dialog, int) { ClickDialogControl(dialog, 1); });
  // 41 is 40 + 1: the button sends an ordinary command, and it is the procedure that ends the
  // dialog.
  EXPECT_EQ(plat::DialogBox(window_, about, proc), 41);
  ASSERT_EQ(dialogEvents.size(), 2u);
  EXPECT_EQ(dialogEvents[1].control, 1);
}

TEST_F(DialogTest, DialogEndedDuringInitialisationNeverWaits) {
  auto proc = [](Handle dialog, uint32_t msg, uint32_t, uint32_t) {
    if (msg == plat::kMsgInitDialog) plat::EndDialog(dialog, 9);
    return true;
  };
  bool hookCalled = false;
  plat::testing::SetDialogHook([&](Handle, int) { hookCalled = true; });
  // The result given during initialisation is returned, and the hook, which stands for the person
  // using the dialog, doesn't get its turn.
  EXPECT_EQ(plat::DialogBox(window_, kLanguageLike, proc), 9);
  EXPECT_FALSE(hookCalled);
}

TEST_F(DialogTest, WhileADialogIsOpenTheWindowIgnoresInputButKeepsTicking) {
  ASSERT_TRUE(plat::CreateMenuBar(window_, {{40031, "Neu", 0}}));
  plat::SetTimer(window_, 1, 5);
  Log().clear();
  plat::testing::SetDialogHook([&](Handle dialog, int) {
    // The tap and the press happen while the dialog is open. Their absence from the log is checked
    // only after it has closed, so input that was merely held back until then would show too.
    plat::testing::StylusDown(window_, 10, 10);
    plat::testing::TapMenuBarButton(window_, 40031);
    // Events are processed inside the hook, where the dialog still blocks the window. The bound on
    // the rounds ends the wait if no tick comes.
    for (int round = 0; round < 2000 && Logged(plat::kMsgTimer).empty(); ++round)
      WaitAndProcessEvents();
    plat::EndDialog(dialog, 0);
  });
  plat::DialogBox(window_, kLanguageLike, &RecordingDialogProc);
  EXPECT_TRUE(Logged(plat::kMsgStylusDown).empty());
  EXPECT_TRUE(Logged(plat::kMsgCommand).empty());
  EXPECT_FALSE(Logged(plat::kMsgTimer).empty());
  plat::testing::StylusDown(window_, 10, 10);
  EXPECT_EQ(Logged(plat::kMsgStylusDown).size(), 1u) << "input comes back after the dialog";
}

TEST_F(DialogTest, ShownDialogRunsItsOwnLoopAndTheUncoveredWindowIsRepainted) {
  plat::ShowWindow(window_);
  plat::UpdateWindow(window_);
  Log().clear();
  // No hook: the dialog is really shown; a message posted before it ends it from inside its loop.
  Reaction() = [](const Message& m) {
    if (m.msg != 0x400) return false;
    ClickDialogControl(lastDialog, kOk);
    return true;
  };
  // Posted before the dialog exists, so it is delivered once the dialog's own loop runs. By then
  // the initialisation has set lastDialog, which the reaction needs for its click.
  plat::PostMessage(window_, 0x400, 0, 0);
  EXPECT_EQ(plat::DialogBox(window_, kLanguageLike, &RecordingDialogProc), 40 + kOk);
  plat::testing::ProcessEvents();
  std::vector<uint32_t> messages;
  for (const Message& m : Log()) messages.push_back(m.msg);
  // One erase and one paint follow the posted message, so the window is repainted once after the
  // dialog has gone.
  EXPECT_EQ(messages, (std::vector<uint32_t>{0x400, plat::kMsgEraseBackground, plat::kMsgPaint}));
  EXPECT_EQ(Log().back().lParam, 0u);
}

// In a shown dialog Return presses OK wherever the focus is, Space presses the focused control,
// Escape presses OK.
TEST_F(DialogTest, ReturnPressesOkWhereverTheFocusIsAndSpaceTheFocusedControl) {
  using plat::testing::DialogKey;
  const struct {
    const char* what;
    // OK is the last control, so one Tab goes round to English, two reach German and three Plain.
    int tabs;     // Tabs from OK, where the keys start: round to the first button and on
    int focused;  // the control they reach
    std::vector<DialogKey> keys;
    std::vector<int> pressed;  // what the procedure hears, in order
    bool german;               // checked at the end (the procedure checks it first)
  } cases[] = {
      {"Return on OK", 0, kOk, {DialogKey::Return}, {kOk}, true},
      {"Return on a radio button", 1, kEnglish, {DialogKey::Return}, {kOk}, true},
      {"Return on a push-like radio button", 3, kPlain, {DialogKey::Return}, {kOk}, true},
      {"Space on a radio button, then Return",
       1,
       kEnglish,
       {DialogKey::Space, DialogKey::Return},
       {kEnglish, kOk},
       false},
      {"Space on OK", 0, kOk, {DialogKey::Space}, {kOk}, true},
      {"Escape on a radio button", 2, kGerman, {DialogKey::Escape}, {kOk}, true},
  };
  plat::DialogTemplate withOk = kLanguageLike;
  // The copy names OK as its closing control, the one difference from the template that the other
  // tests use.
  withOk.closeControl = kOk;
  plat::ShowWindow(window_);
  for (const auto& c : cases) {
    // All the cases share one test and so one SetUp, so the commands of the case before must be
    // removed here.
    dialogEvents.clear();
    int focused = 0;
    bool german = false, stayed = false;
    Reaction() = [&](const Message& m) {
      if (m.msg != 0x400) return false;
      for (int k = 0; k < c.tabs; ++k) plat::testing::PressDialogKey(lastDialog, DialogKey::Tab);
      focused = plat::testing::FocusedDialogControl(lastDialog);
      for (DialogKey key : c.keys) {
        // Read before each key, because the closing key takes the dialog away. The last reading
        // counts: with Space on English and then Return it is true first, then false.
        german = plat::IsDlgButtonChecked(lastDialog, kGerman);
        plat::testing::PressDialogKey(lastDialog, key);
      }
      // Left open, it is closed here, so the case fails instead of waiting.
      stayed = plat::testing::DialogIsOpen(lastDialog);
      // Without this click a key that fails to close the dialog would leave DialogBox waiting. The
      // command it adds is recorded as well.
      if (stayed) ClickDialogControl(lastDialog, kOk);
      return true;
    };
    plat::PostMessage(window_, 0x400, 0, 0);
    EXPECT_EQ(plat::DialogBox(window_, withOk, &RecordingDialogProc), 40 + kOk) << c.what;
    EXPECT_EQ(focused, c.focused) << c.what;
    EXPECT_FALSE(stayed) << c.what << ": the dialog stayed open";
    std::vector<int> pressed;
    // The message at initialisation is left out, so the list can be compared with the controls the
    // case names.
    for (const DialogEvent& e : dialogEvents)
      if (e.msg == plat::kMsgCommand) pressed.push_back(e.control);
    EXPECT_EQ(pressed, c.pressed) << c.what;
    EXPECT_EQ(german, c.german) << c.what;
  }
}

TEST_F(DialogTest, PopupMenuChoiceArrivesAsAPostedCommand) {
  const std::vector<plat::MenuItem> items{
      {40005, "Easy", false}, {0, "", false}, {40013, "Mark", true}};
  std::vector<plat::MenuItem> seen;
  std::pair<int, int> at;
  // The hook holds this by reference, so setting it to 0 further down changes the answer for the
  // second menu.
  int answer = 40013;
  plat::testing::SetPopupMenuHook([&](const std::vector<plat::MenuItem>& shown, int x, int y) {
    seen = shown;
    at = {x, y};
    return answer;
  });
  plat::TrackPopupMenu(window_, items, 26, 295);
  // The entry without text and id is handed on with the others, and the place arrives unchanged.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[2].checked);
  EXPECT_EQ(at, std::make_pair(26, 295));
  EXPECT_TRUE(Logged(plat::kMsgCommand).empty()) << "posted, not sent";
  plat::testing::ProcessEvents();
  ASSERT_EQ(Logged(plat::kMsgCommand).size(), 1u);
  EXPECT_EQ(plat::LowWord(Logged(plat::kMsgCommand)[0].wParam), 40013u);
  answer = 0;  // closed without a choice
  plat::TrackPopupMenu(window_, items, 0, 295);
  plat::testing::ProcessEvents();
  // The log was not cleared, so still one command means that the answer 0 posted nothing.
  EXPECT_EQ(Logged(plat::kMsgCommand).size(), 1u);
}

TEST_F(DialogTest, MessageBoxAndFileDialogsGiveTheHooksAnswer) {
  std::string text, caption;
  uint32_t style = 0;
  plat::testing::SetMessageBoxHook([&](const std::string& t, const std::string& c, uint32_t s) {
    text = t;
    caption = c;
    style = s;
    return plat::kIdNo;
  });
  // Buttons and icon are flags in one number, and the hook must get both together.
  const uint32_t asked = plat::kMbYesNo | plat::kMbIconQuestion;
  EXPECT_EQ(plat::MessageBox(window_, "Really?", "Title", asked), plat::kIdNo);
  EXPECT_EQ(text, "Really?");
  EXPECT_EQ(caption, "Title");
  EXPECT_EQ(style, asked);

  std::vector<std::pair<bool, std::string>> asks;
  plat::testing::SetFileDialogHook([&](bool save, const std::string& label) {
    asks.emplace_back(save, label);
    // An empty answer stands for a dialog closed without a choice, and the caller gets it as
    // nullopt.
    return save ? std::optional<std::string>("/tmp/a.kwr") : std::nullopt;
  });
  EXPECT_EQ(plat::GetSaveFileName(window_, "Games (*.kwr)", "*.kwr"), "/tmp/a.kwr");
  EXPECT_EQ(plat::GetOpenFileName(window_, "Games (*.kwr)", "*.kwr"), std::nullopt);
  // The flag is true for saving and false for opening. The hook is given the label, but not the
  // pattern.
  EXPECT_EQ(asks, (std::vector<std::pair<bool, std::string>>{{true, "Games (*.kwr)"},
                                                             {false, "Games (*.kwr)"}}));
}

}  // namespace
}  // namespace plat_test
