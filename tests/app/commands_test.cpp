// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "app/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "app/saved_game_commands.h"
#include "app_env.h"
#include "model/stylus.h"
#include "resources/ids.h"
#include "resources/ui_resources.h"
#include "storage/puzzle_text.h"
#include "storage/saved_game.h"
#include "storage/settings_store.h"
#include "tests/storage/clipboard_fixture.h"
#include "ui/accessible_items.h"
#include "ui/layout.h"
#include "ui/pictures.h"

namespace kw {
namespace {

using kw::testing::Env;

struct CommandTest : kw::testing::ProgramTest {
  std::vector<int> repaints;

  void SetUp() override {
    ProgramTest::SetUp();
    // Record the repaints and still let them reach the window.
    shell->game.screen.repaint = [this](int mode) {
      repaints.push_back(mode);
      plat::SendMessage(shell->window, plat::kMsgPaint, 0, static_cast<uint32_t>(mode));
    };
  }
  void Command(int command) {
    plat::SendMessage(shell->window, plat::kMsgCommand, static_cast<uint32_t>(command), 0);
    plat::testing::ProcessEvents();
  }
  // Opens a pop-up menu and returns what it offered, choosing nothing.
  std::vector<plat::MenuItem> MenuOf(int command) {
    std::vector<plat::MenuItem> shown;
    plat::testing::SetPopupMenuHook([&](const std::vector<plat::MenuItem>& items, int, int) {
      shown = items;
      return 0;
    });
    Command(command);
    return shown;
  }
  bool Checked(const std::vector<plat::MenuItem>& items, int command) {
    for (const auto& item : items) {
      if (item.command == command) return item.checked;
    }
    ADD_FAILURE() << "no item " << command;
    return false;
  }
  // Opens a dialog and hands it to a person.
  void RunDialogAnd(int command, std::function<void(plat::Handle)> person) {
    plat::testing::SetDialogHook([person](plat::Handle dialog, int) { person(dialog); });
    Command(command);
  }
  // Opens a dialog and presses the given controls in order; the last one closes it.
  void RunDialog(int command, std::vector<int> presses) {
    plat::testing::SetDialogHook([presses](plat::Handle dialog, int) {
      for (int control : presses) plat::testing::ClickDialogControl(dialog, control);
      EXPECT_FALSE(plat::testing::DialogIsOpen(dialog)) << "still open after " << presses.back();
    });
    Command(command);
  }
  int StoredByte(const char* name) {
    auto key = plat::RegOpenKey(kSettingsKey);
    if (!key) return -1;
    uint8_t byte = 0;
    uint32_t size = 1;
    return plat::RegQueryValue(*key, name, &byte, size) ? byte : -1;
  }
  void Key(uint32_t key, uint32_t modifiers = 0) {
    plat::testing::PressKey(shell->window, key, modifiers);
    plat::testing::ProcessEvents();
  }
  int Givens() {
    int n = 0;
    for (const Cell& c : shell->game.board) n += IsGiven(c.code);
    return n;
  }
  // The names a screen reader gives the menu bar's two arrows, disabled as after a start.
  std::vector<std::string> ArrowNames() {
    std::vector<std::string> names;
    for (const std::string& line : plat::testing::AccessibleTree(shell->window)) {
      const size_t name = line.find("button '");
      if (name != std::string::npos && line.find("disabled") != std::string::npos)
        names.push_back(line.substr(name + 8, line.find('\'', name + 8) - name - 8));
    }
    return names;
  }
  // The buttons of the real question on Exit, in order of their texts; it is answered with `no`.
  std::vector<std::string> ExitQuestionButtons(const std::string& no) {
    std::vector<std::string> buttons;
    plat::testing::SetMessageBoxHook(nullptr);  // the real question, answered in front
    plat::testing::SetLiveModalHook([&](const plat::testing::LiveModal& m) {
      buttons = m.buttons;
      // Closed without an answer where there is no such button.
      return std::find(buttons.begin(), buttons.end(), no) != buttons.end() ? no : std::string();
    });
    Command(kCmdExit);
    kw::testing::InstallMessageBoxHook();
    std::sort(buttons.begin(), buttons.end());
    return buttons;
  }
};

TEST_F(CommandTest, StartUpLeavesButtonsDisabledSelectionCentredClockAtZero) {
  EXPECT_FALSE(plat::IsMenuBarButtonEnabled(shell->window, kCmdUndo));
  EXPECT_FALSE(plat::IsMenuBarButtonEnabled(shell->window, kCmdRedo));
  EXPECT_EQ(shell->game.selection.col, 4);
  EXPECT_EQ(shell->game.selection.row, 4);
  // The clock starts at zero; the test may have let one tick through since.
  EXPECT_EQ(shell->game.clock.hours, 0);
  EXPECT_EQ(shell->game.clock.minutes, 0);
  EXPECT_LE(shell->game.clock.seconds, 1);
  EXPECT_EQ(plat::testing::MenuBarButtonText(shell->window, kCmdNewMenu), "New");
  EXPECT_EQ(plat::testing::MenuBarButtonText(shell->window, kCmdExtrasMenu), "Extras");
  // The first start wrote the defaults.
  EXPECT_EQ(StoredByte("Skin"), 1);
  EXPECT_EQ(StoredByte("Language"), 1);
  EXPECT_EQ(StoredByte("Numbers"), 42);
  EXPECT_EQ(StoredByte("Double Values"), 1);
  EXPECT_EQ(StoredByte("Wrong Values"), 0);
}

TEST_F(CommandTest, SecondCopyFindsTheFirstAndCreatesNoWindow) {
  Shell second;
  EXPECT_FALSE(CreateMainWindow(second));
  EXPECT_EQ(second.window, plat::kNone);
}

// A screen reader hears of each new game and its level.
TEST_F(CommandTest, EachDifficultyStartsAGameWithItsCluesAndRepaintsClearThenFull) {
  const struct {
    int command, clues;
    const char* heard;
  } levels[] = {{kCmdEasy, 48, "New game, Easy"},
                {kCmdMedium, 42, "New game, Medium"},
                {kCmdHard, 36, "New game, Hard"},
                {kCmdExpert, 30, "New game, Expert"}};
  for (const auto& [command, clues, heard] : levels) {
    shell->game.clock = {1, 2, 3};
    repaints.clear();
    Command(command);
    EXPECT_EQ(Givens(), clues);
    EXPECT_EQ(shell->game.settings.clueCount, clues);
    EXPECT_EQ(repaints, (std::vector<int>{kRepaintClearBanner, kRepaintFull}));
    EXPECT_EQ(shell->game.clock.seconds, 0);
    EXPECT_EQ(shell->game.clock.hours, 0);
    EXPECT_EQ(AccessibleItemsOf(shell->game)[kBoardItem].live, heard);
  }
}

TEST_F(CommandTest, MenusOpenUpwardFromJustAboveTheMenuBar) {
  const struct { int command, x, y; } cases[] = {{kCmdNewMenu, 0, 295}, {kCmdExtrasMenu, 26, 295}};
  for (const auto& c : cases) {
    int x = -1, y = -1;
    plat::testing::SetPopupMenuHook([&](const std::vector<plat::MenuItem>&, int atX, int atY) {
      x = atX, y = atY;
      return 0;
    });
    Command(c.command);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.command;
  }
}

TEST_F(CommandTest, MarkingTogglesFlipTheirCheckMarks) {
  const Settings& s = shell->game.settings;
  // Only the two toggles carry a check mark, each while its marking is on.
  const auto checkedItems = [&] {
    std::set<int> checked;
    for (const plat::MenuItem& item : MenuOf(kCmdExtrasMenu))
      if (item.checked) checked.insert(item.command);
    return checked;
  };
  const auto markingsOn = [&] {
    std::set<int> on;
    if (s.wrongValuesFlag == 1) on.insert(kCmdMarkWrong);
    if (s.doubleValuesFlag == 1) on.insert(kCmdMarkDouble);
    return on;
  };
  // And a screen reader hears the toggle by its name and how it is now.
  const std::pair<int, std::string> toggles[] = {{kCmdMarkWrong, "Mark wrong values"},
                                                 {kCmdMarkDouble, "Mark double values"}};
  for (const auto& [command, name] : toggles) {
    const int32_t& flag = command == kCmdMarkWrong ? s.wrongValuesFlag : s.doubleValuesFlag;
    const bool before = Checked(MenuOf(kCmdExtrasMenu), command);
    EXPECT_EQ(before, flag == 1);
    EXPECT_EQ(checkedItems(), markingsOn());
    repaints.clear();
    Command(command);
    EXPECT_EQ(repaints, std::vector<int>{kRepaintFull});
    EXPECT_EQ(Checked(MenuOf(kCmdExtrasMenu), command), !before);
    EXPECT_EQ(Checked(MenuOf(kCmdExtrasMenu), command), flag == 1);
    EXPECT_EQ(checkedItems(), markingsOn());
    EXPECT_EQ(AccessibleItemsOf(shell->game)[kBoardItem].live, name + (before ? " off" : " on"));
    Command(command);
    EXPECT_EQ(Checked(MenuOf(kCmdExtrasMenu), command), before);
  }
}

TEST_F(CommandTest, SwitchingDuplicateMarkingOffClearsEveryFlag) {
  GameState& g = shell->game;
  g.settings.doubleValuesFlag = 1;
  Command(kCmdEasy);
  // Two equal entered digits in one column, flagged by the next repaint.
  std::vector<int> empty;
  for (int col = 0; col < 9 && empty.size() < 2; ++col) {
    empty.clear();
    for (int row = 0; row < 9 && empty.size() < 2; ++row) {
      if (CellAt(g, col, row).code == kEmpty) empty.push_back(CellIndex(col, row));
    }
  }
  ASSERT_EQ(empty.size(), 2u);
  for (int i : empty) SetCode(g.board[i], 19);
  Command(kCmdMarkWrong);
  Command(kCmdMarkWrong);
  for (int i : empty) EXPECT_EQ(g.board[i].code, 29);
  Command(kCmdMarkDouble);
  for (const Cell& c : g.board) EXPECT_FALSE(IsFlagged(c.code));
  Command(kCmdMarkDouble);
  for (int i : empty) EXPECT_EQ(g.board[i].code, 29);
}

TEST_F(CommandTest, DuplicateMarkingRunsBeforeEveryRepaint) {
  GameState& g = shell->game;
  g.settings.doubleValuesFlag = 1;
  SetCode(CellAt(g, 0, 0), 15);
  SetCode(CellAt(g, 5, 0), 15);
  plat::SendMessage(shell->window, plat::kMsgPaint, 0, kRepaintClock);
  EXPECT_EQ(CellAt(g, 0, 0).code, 25);
  EXPECT_EQ(CellAt(g, 5, 0).code, 25);
}

TEST_F(CommandTest, MenusFollowTheLanguage) {
  GameState& g = shell->game;
  g.settings.language = 0;
  auto german = MenuOf(kCmdNewMenu);
  ASSERT_EQ(german.size(), 5u);
  EXPECT_EQ(german[4].text, "Ende");
  EXPECT_EQ(MenuOf(kCmdExtrasMenu)[3].text, "Mögliche Werte eintragen ->");
  g.settings.language = 1;
  EXPECT_EQ(MenuOf(kCmdNewMenu)[0].text, "Easy");
  EXPECT_EQ(MenuOf(kCmdExtrasMenu)[6].text, "Save Sudoku  ...");
}

TEST_F(CommandTest, AidsAreOneHistoryStepEachAndUndoTakesThemBack) {
  GameState& g = shell->game;
  Command(kCmdMedium);
  const Board fresh = g.board;
  // Each shows its board at once.
  const auto shows = [&](int command) {
    repaints.clear();
    Command(command);
    EXPECT_EQ(repaints, std::vector<int>{kRepaintFull}) << command;
  };
  shows(kCmdInsertPossible);
  ASSERT_EQ(g.history.nodes.size(), 2u);
  shows(kCmdShowSolution);
  ASSERT_EQ(g.history.nodes.size(), 3u);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(DigitOf(g.board[i].code), g.solution[i]);
  EXPECT_EQ(g.solvedFlag, 0);
  shows(kCmdUndo);
  shows(kCmdUndo);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(g.board[i].code, fresh[i].code);
  EXPECT_FALSE(plat::IsMenuBarButtonEnabled(shell->window, kCmdUndo));
  EXPECT_TRUE(plat::IsMenuBarButtonEnabled(shell->window, kCmdRedo));
}

// A screen reader hears each step as it is taken back and brought back.
TEST_F(CommandTest, UndoAtNewestNodeRecordsThePendingChangeSoRedoBringsItBack) {
  GameState& g = shell->game;
  Command(kCmdMedium);
  HandlePadTap(g, 2);  // the centre Cell is empty after a new game
  ASSERT_EQ(DigitOf(SelectedCell(g).code), 3);
  plat::testing::RecordAccessibleEvents();
  plat::testing::TakeAccessibleEvents();
  const auto heard = [](const std::string& news) {
    const std::vector<std::string> events = plat::testing::TakeAccessibleEvents();
    return std::count(events.begin(), events.end(), "ObjectShow notification '" + news + "'");
  };
  Command(kCmdUndo);
  EXPECT_EQ(SelectedCell(g).code, kEmpty);
  EXPECT_EQ(heard("undo: row 5, column 5, empty"), 1);
  Command(kCmdRedo);
  EXPECT_EQ(DigitOf(SelectedCell(g).code), 3);
  EXPECT_EQ(heard("redo: row 5, column 5, 3"), 1);
}

// The arrows are pictures: a screen reader names them, in the language too.
TEST_F(CommandTest, LanguageDialogStoresOnOkAndRelabelsTheFirstButtonAtOnce) {
  EXPECT_EQ(ArrowNames(), (std::vector<std::string>{"Undo", "Redo"}));
  std::string labelBeforeOk;
  plat::testing::SetDialogHook([&](plat::Handle dialog, int id) {
    EXPECT_EQ(id, kDlgLanguage);
    EXPECT_TRUE(plat::IsDlgButtonChecked(dialog, kCtlEnglish));
    plat::testing::ClickDialogControl(dialog, kCtlDeutsch);
    labelBeforeOk = plat::testing::MenuBarButtonText(shell->window, kCmdNewMenu);
    plat::testing::ClickDialogControl(dialog, kCtlOk);
  });
  Command(kCmdLanguage);
  EXPECT_EQ(labelBeforeOk, "Neu");
  EXPECT_EQ(ArrowNames(), (std::vector<std::string>{"Rückgängig", "Wiederholen"}));
  EXPECT_EQ(StoredByte("Language"), 0);
  EXPECT_EQ(shell->game.settings.language, 0);
  // The toolkit's own windows speak the language too: the buttons of the question on Exit.
  EXPECT_EQ(ExitQuestionButtons("Nein"), (std::vector<std::string>{"Ja", "Nein"}));
  RunDialog(kCmdLanguage, {kCtlEnglish, kCtlOk});
  EXPECT_EQ(StoredByte("Language"), 1);
  EXPECT_EQ(plat::testing::MenuBarButtonText(shell->window, kCmdNewMenu), "New");
  EXPECT_EQ(ArrowNames(), (std::vector<std::string>{"Undo", "Redo"}));
  EXPECT_EQ(ExitQuestionButtons("No"), (std::vector<std::string>{"No", "Yes"}));
}

// Answered No, the question on Exit gives the keys back to the window, and a screen reader hears
// where the player is.
TEST_F(CommandTest, ExitAnsweredNoReturnsToTheSelectedCell) {
  plat::testing::RecordAccessibleEvents();
  plat::testing::TakeAccessibleEvents();
  EXPECT_EQ(ExitQuestionButtons("No"), (std::vector<std::string>{"No", "Yes"}));
  plat::testing::ProcessEvents();
  EXPECT_NE(shell->window, plat::kNone);
  std::vector<std::string> focus;
  for (const std::string& event : plat::testing::TakeAccessibleEvents())
    if (event.starts_with("Focus ")) focus.push_back(event);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back().rfind("Focus cell 'row 5, column 5, ", 0), 0u) << focus.back();
}

// A player who chose German finds the game in German when it starts again: the menu bar, and the
// toolkit's own windows too.
TEST_F(CommandTest, AStartOnGermanSettingsIsInGerman) {
  shell->game.settings.language = kLanguageGerman;
  SaveSettings(shell->game.settings);
  shell = &kw::testing::RestartProgram();
  EXPECT_EQ(shell->game.settings.language, kLanguageGerman);
  EXPECT_EQ(plat::testing::MenuBarButtonText(shell->window, kCmdNewMenu), "Neu");
  EXPECT_EQ(plat::testing::MenuBarButtonText(shell->window, kCmdExtrasMenu), "Extras");
  EXPECT_EQ(ArrowNames(), (std::vector<std::string>{"Rückgängig", "Wiederholen"}));
  EXPECT_EQ(ExitQuestionButtons("Nein"), (std::vector<std::string>{"Ja", "Nein"}));
}

// A player who chose a skin finds the game in it when it starts again.
TEST_F(CommandTest, AStartOnASavedSkinIsInThatSkin) {
  shell->game.settings.skin = 3;
  SaveSettings(shell->game.settings);
  shell = &kw::testing::RestartProgram();
  EXPECT_EQ(plat::testing::ClientPixel(shell->window, CellLeft(0) + 3, CellTop(0) + 3),
            SchemeOf(3).evenBoxColor);
  EXPECT_EQ(plat::testing::ClientPixel(shell->window, 2, 1), SchemeOf(3).backgroundColor);
}

TEST_F(CommandTest, SkinRadioAloneChangesNoColourOkAppliesAndStores) {
  GameState& g = shell->game;
  const plat::Color before = plat::testing::ClientPixel(shell->window, 2, 1);
  plat::testing::SetDialogHook([&](plat::Handle dialog, int) {
    plat::testing::ClickDialogControl(dialog, kCtlSkinNite);
    EXPECT_EQ(g.settings.skin, 3);
    EXPECT_NE(shell->ui.objects.colors.backgroundColor, 0x000000u);
    EXPECT_TRUE(plat::testing::DialogIsOpen(dialog));
    plat::testing::ClickDialogControl(dialog, kCtlOk);
    EXPECT_FALSE(plat::testing::DialogIsOpen(dialog));
  });
  Command(kCmdSkins);
  EXPECT_EQ(StoredByte("Skin"), 3);
  EXPECT_EQ(shell->ui.objects.colors.backgroundColor, 0x000000u);
  // The dialog itself repaints nothing; the next paint shows the new skin.
  EXPECT_EQ(plat::testing::ClientPixel(shell->window, 2, 1), before);
  plat::SendMessage(shell->window, plat::kMsgPaint, 0, kRepaintFull);
  EXPECT_EQ(plat::testing::ClientPixel(shell->window, CellLeft(0) + 3, CellTop(0) + 3),
            SchemeOf(3).evenBoxColor);
  RunDialog(kCmdSkins, {kCtlSkinOrchid, kCtlOk});
  EXPECT_EQ(StoredByte("Skin"), 1);
}

// The Skins dialog opens with the skin in use pressed, and only that one.
TEST_F(CommandTest, SkinsDialogOpensWithTheSkinInUsePressed) {
  const int buttons[kSkinCount] = {kCtlSkinOrchid,  kCtlSkinPlain, kCtlSkinNite,
                                   kCtlSkinDjungle, kCtlSkinFog,   kCtlSkinExotic};
  for (int skin = 1; skin <= kSkinCount; ++skin) {
    shell->game.settings.skin = skin;
    std::vector<bool> pressed;
    plat::testing::SetDialogHook([&](plat::Handle dialog, int) {
      for (int button : buttons) pressed.push_back(plat::IsDlgButtonChecked(dialog, button));
    });
    Command(kCmdSkins);
    std::vector<bool> want(kSkinCount, false);
    want[skin - 1] = true;
    EXPECT_EQ(pressed, want) << "skin " << skin;
  }
}

TEST_F(CommandTest, InfoDialogWritesTheSettings) {
  Command(kCmdExpert);
  EXPECT_NE(StoredByte("Numbers"), 30);
  RunDialog(kCmdInfo, {kCtlOk});
  EXPECT_EQ(StoredByte("Numbers"), 30);
}

TEST_F(CommandTest, KeysTakeTheMenusCommandsAndAGreyedArrowTakesNoKey) {
  GameState& g = shell->game;
  // The arrows below need an open Cell in line with the centre. Clues go in symmetric sets, so
  // the centre's row and column are often both full: deal until one is open.
  const auto openInLine = [&] {
    for (int k = 0; k < 9; ++k) {
      if (k != 4 && (!IsGiven(CellAt(g, 4, k).code) || !IsGiven(CellAt(g, k, 4).code))) return true;
    }
    return false;
  };
  Command(kCmdEasy);
  for (int deal = 0; deal < 100 && !openInLine(); ++deal) Command(kCmdEasy);
  ASSERT_TRUE(openInLine());
  const Cell centre = CellAt(g, 4, 4);  // a new game leaves the centre open
  Key('5');
  Key('Z', plat::kModCtrl);  // both arrows are greyed: the digit, not yet recorded, stays
  Key('Y', plat::kModCtrl);
  EXPECT_EQ(DigitOf(CellAt(g, 4, 4).code), 5);
  EXPECT_EQ(g.history.nodes.size(), 1u);
  for (uint32_t arrow : {plat::kKeyDown, plat::kKeyUp, plat::kKeyLeft, plat::kKeyRight}) {
    if (g.selection != Selection{}) break;
    Key(arrow);
  }
  ASSERT_NE(g.selection, Selection{}) << "no open Cell in line with the centre";
  ASSERT_TRUE(plat::IsMenuBarButtonEnabled(shell->window, kCmdUndo));
  Key('Z', plat::kModCtrl);
  EXPECT_EQ(CellAt(g, 4, 4), centre);
  Key('Y', plat::kModCtrl);
  EXPECT_EQ(DigitOf(CellAt(g, 4, 4).code), 5);
  Key('Z', plat::kModCtrl);
  Key('Z', plat::kModCtrl | plat::kModShift);
  EXPECT_EQ(DigitOf(CellAt(g, 4, 4).code), 5);
  // Tab goes on to the next open Cell and Shift+Tab back; at the last one, the other way round.
  const auto at = [&] { return std::pair{g.selection.col, g.selection.row}; };
  const auto here = at();
  const bool last = [&] {
    Key(plat::kKeyTab);
    return at() == here;
  }();
  if (last) {
    Key(plat::kKeyTab, plat::kModShift);
    EXPECT_NE(at(), here);
    Key(plat::kKeyTab);
  } else {
    Key(plat::kKeyTab, plat::kModShift);
  }
  EXPECT_EQ(at(), here);

  std::vector<plat::MenuItem> menu;
  plat::testing::SetPopupMenuHook([&](const std::vector<plat::MenuItem>& items, int, int) {
    menu = items;
    return 0;
  });
  Key('N', plat::kModCtrl);
  auto commands = [](const std::vector<plat::MenuItem>& items) {
    std::vector<int> c;
    for (const plat::MenuItem& item : items) c.push_back(item.command);
    return c;
  };
  EXPECT_EQ(commands(menu), commands(MenuOf(kCmdNewMenu)));
  EXPECT_FALSE(menu.empty());
  std::vector<bool> fileDialogs;
  plat::testing::SetFileDialogHook([&](bool save, const std::string&) {
    fileDialogs.push_back(save);
    return std::nullopt;
  });
  Key('S', plat::kModCtrl);
  Key('O', plat::kModCtrl);
  EXPECT_EQ(fileDialogs, (std::vector<bool>{true, false}));

  // A dialog in front has the keys: the game gets none.
  const Board board = g.board;
  RunDialogAnd(kCmdInfo, [&](plat::Handle dialog) {
    Key('7');
    Key(plat::kKeyDelete);
    plat::testing::ClickDialogControl(dialog, kCtlOk);
  });
  EXPECT_EQ(g.board, board);
}

// A key that can do nothing here says so with the bell, and only such a key.
TEST_F(CommandTest, KeysThatCanDoNothingRingTheBell) {
  GameState& g = shell->game;
  Command(kCmdEasy);
  const int before = plat::testing::BeepCount();
  Key('Z', plat::kModCtrl);
  Key('Y', plat::kModCtrl);
  EXPECT_EQ(plat::testing::BeepCount(), before + 2) << "undo and redo are greyed in a new game";
  // Each arrow until the selection stops at the first or the last open Cell: the key that finds
  // no Cell that way rings, the others not.
  for (const uint32_t arrow : {plat::kKeyUp, plat::kKeyDown, plat::kKeyLeft, plat::kKeyRight}) {
    Selection at = g.selection;
    int moves = 0;
    for (; moves < 81; ++moves) {
      const int rung = plat::testing::BeepCount();
      Key(arrow);
      if (g.selection.col == at.col && g.selection.row == at.row) {
        EXPECT_EQ(plat::testing::BeepCount(), rung + 1)
            << "arrow " << arrow << ": the edge, after " << moves << " moves";
        break;
      }
      EXPECT_EQ(plat::testing::BeepCount(), rung) << "arrow " << arrow << ": a move rings nothing";
      at = g.selection;
    }
    EXPECT_LT(moves, 81) << "arrow " << arrow;
  }
  const int rung = plat::testing::BeepCount();
  Key('5');
  Key(plat::kKeyDelete);
  EXPECT_EQ(plat::testing::BeepCount(), rung) << "digits and Delete always act";
  // Tab rings only when no other Cell is open.
  Key(plat::kKeyTab);
  EXPECT_EQ(plat::testing::BeepCount(), rung);
  const Selection only = g.selection;
  for (Cell& cell : g.board) {
    if (&cell != &CellAt(g, only.col, only.row)) cell.code = 1;
  }
  Key(plat::kKeyTab);
  EXPECT_EQ(plat::testing::BeepCount(), rung + 1);
  EXPECT_EQ(g.selection, only);
}

// A screen reader reads a menu item by its name: the drawn arrow and dots are left out. The keys
// that give the same command are shown beside their items.
TEST_F(CommandTest, MenuItemsCarryTheirSpokenNamesAndKeys) {
  struct Expected {
    int command;
    const char* name;
    const char* shortcut;
  };
  const std::vector<std::pair<int, std::vector<Expected>>> languages = {
      {kLanguageEnglish,
       {{kCmdMarkWrong, "Mark wrong values", ""},
        {kCmdInsertPossible, "Insert possible values", ""},
        {kCmdShowSolution, "Show solution", ""},
        {kCmdSave, "Save Sudoku", "Ctrl+S"},
        {kCmdLoad, "Load Sudoku", "Ctrl+O"},
        {kCmdLanguage, "Language/Sprache", ""},
        {kCmdInfo, "Info", ""}}},
      {kLanguageGerman,
       {{kCmdInsertPossible, "Mögliche Werte eintragen", ""},
        {kCmdShowSolution, "Zeige Lösung", ""},
        {kCmdSave, "Sudoku speichern", "Ctrl+S"},
        {kCmdSkins, "Skins", ""}}},
  };
  const int played = shell->game.settings.language;
  for (const auto& [language, expected] : languages) {
    shell->game.settings.language = language;
    const std::vector<plat::MenuItem> menu = MenuOf(kCmdExtrasMenu);
    for (const Expected& e : expected) {
      const auto item = std::find_if(menu.begin(), menu.end(), [&](const plat::MenuItem& i) {
        return i.command == e.command;
      });
      ASSERT_NE(item, menu.end()) << e.name;
      EXPECT_EQ(item->name, e.name);
      EXPECT_EQ(item->shortcut, e.shortcut) << e.name;
    }
  }
  shell->game.settings.language = played;
}

TEST_F(CommandTest, CtrlAOpensAboutWhichClosesWithDone) {
  const auto table = AcceleratorTable(kAcceleratorTable);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(table[0].ctrl);
  EXPECT_EQ(table[0].key, 'A');
  EXPECT_EQ(table[0].command, kCmdAbout);
  int opened = 0;
  plat::testing::SetDialogHook([&](plat::Handle dialog, int id) {
    EXPECT_EQ(id, kDlgAbout);
    ++opened;
    plat::testing::ClickDialogControl(dialog, kCtlDone);
    EXPECT_FALSE(plat::testing::DialogIsOpen(dialog));
  });
  const int stored = StoredByte("Skin");
  Command(kCmdAbout);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(StoredByte("Skin"), stored);
}

// Each dialog shows the game's own pictures, each drawn for the size it is shown at.
TEST_F(CommandTest, DialogsShowTheGamesPictures) {
  using Draw = std::function<Picture(int width, int height)>;
  const Fonts& fonts = shell->ui.fonts;
  const Draw icon = [](int side, int) { return ProgramIcon(side); };
  const auto preview = [&fonts](int skin) {
    return [&fonts, skin](int w, int h) { return SkinPreview(fonts, skin, w, h); };
  };
  const std::pair<int, std::vector<Draw>> cases[] = {
      {kCmdAbout, {icon}},
      {kCmdInfo, {icon}},
      {kCmdLanguage, {FlagOfUnitedKingdom, FlagOfGermany}},
      {kCmdSkins, {preview(1), preview(2), preview(3), preview(4), preview(5), preview(6)}},
  };
  for (const auto& [command, pictures] : cases) {
    SCOPED_TRACE("command " + std::to_string(command));
    std::vector<plat::testing::ShownPicture> shown;
    plat::testing::SetDialogHook(
        [&](plat::Handle, int) { shown = plat::testing::ShownPictures(shell->window); });
    Command(command);
    ASSERT_EQ(shown.size(), pictures.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const plat::testing::ShownPicture& p = shown[i];
      EXPECT_EQ(p.pixels, pictures[i](p.size.width, p.size.height).pixels) << i;
    }
  }
}

TEST_F(CommandTest, SaveThenLoadGivesTheGameBackAndKeepsTheClock) {
  GameState& g = shell->game;
  const std::string path = (Env().folder / "game").string();  // no extension typed
  plat::testing::SetFileDialogHook([&](bool, const std::string& filter) {
    EXPECT_EQ(filter, "Kwadratorium (*.kwr)");
    return std::optional<std::string>(path);
  });
  Command(kCmdHard);
  HandlePadTap(g, 0);
  const Board saved = g.board;
  const Solution solution = g.solution;
  Command(kCmdSave);
  EXPECT_TRUE(Env().messages.empty());
  ASSERT_TRUE(std::filesystem::exists(path + ".kwr"));

  Command(kCmdEasy);
  g.clock = {0, 7, 9};
  plat::testing::SetFileDialogHook([&](bool, const std::string& filter) {
    EXPECT_EQ(filter, "Kwadratorium (*.kwr)") << "the open dialog offers the same files";
    return std::optional<std::string>(path + ".kwr");
  });
  repaints.clear();
  Command(kCmdLoad);
  EXPECT_TRUE(Env().messages.empty());
  for (int i = 0; i < 81; ++i) EXPECT_EQ(g.board[i].code, saved[i].code);
  EXPECT_EQ(g.solution, solution);
  EXPECT_EQ(g.selection.col, 4);
  EXPECT_EQ(g.clock.minutes, 7);
  EXPECT_EQ(repaints, (std::vector<int>{kRepaintClearBanner, kRepaintFull}));
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, "Game loaded") << "a screen reader hears of it";
}

// The toolkit's own dialogs, really opened: both offer the game's files, in either language.
TEST_F(CommandTest, SaveAndLoadDialogsShowTheGamesFileFilter) {
  GameState& g = shell->game;
  plat::testing::SetFileDialogHook(nullptr);
  for (const int language : {kLanguageEnglish, kLanguageGerman}) {
    g.settings.language = language;
    for (const int command : {kCmdSave, kCmdLoad}) {
      SCOPED_TRACE(std::to_string(language) + " " + std::to_string(command));
      std::vector<std::string> filters;
      plat::testing::SetLiveModalHook([&](const plat::testing::LiveModal& m) {
        if (m.fileDialog) filters.push_back(m.filter);
        return std::string();  // closed without a name
      });
      Command(command);
      EXPECT_EQ(filters, std::vector<std::string>{"Kwadratorium (*.kwr)"});
    }
  }
  g.settings.language = kLanguageEnglish;
}

// A person who closes the file dialog without choosing a name gets nothing: no message, the game
// as it was.
TEST_F(CommandTest, AFileDialogClosedWithoutANameDoesNothing) {
  GameState& g = shell->game;
  Command(kCmdMedium);
  HandlePadTap(g, 4);
  const Board board = g.board;
  const size_t nodes = g.history.nodes.size();
  plat::testing::SetFileDialogHook([](bool, const std::string&) { return std::nullopt; });
  for (const int command : {kCmdSave, kCmdLoad}) {
    Command(command);
    EXPECT_EQ(Env().messages, std::vector<std::string>{}) << command;
    EXPECT_EQ(g.board, board) << command;
    EXPECT_EQ(g.history.nodes.size(), nodes) << command;
  }
}

// A puzzle from a web page, as a person copies it: a title, then the grid.
constexpr const char* kPastedPuzzle =
    "Daily Sudoku\n"
    "2 . 7 | . . . | . . 8\n. 9 . | . . . | . 6 .\n. . . | 2 6 5 | 9 . .\n"
    "------+-------+------\n"
    "9 . . | . 8 . | . . 1\n. . 6 | 5 . 7 | 4 . .\n. . . | 4 3 9 | . . .\n"
    "------+-------+------\n"
    "4 8 . | . 9 . | . . .\n6 3 . | 8 . . | . 1 .\n1 . . | 3 . . | . 8 4\n";
// Its givens, row by row.
constexpr const char* kPastedGivens =
    "2.7.....8.9.....6....2659..9...8...1..65.74.....439...48..9....63.8...1.1..3...84";

TEST_F(CommandTest, CtrlVPlaysAPastedPuzzleAsALoadedGameAndCtrlCCopiesItBack) {
  GameState& g = shell->game;
  Command(kCmdEasy);
  HandlePadTap(g, 2);
  g.clock = {0, 3, 4};
  const std::string label = DifficultyLabel(g.settings.clueCount, Givens(), g.settings.language);
  plat::SetClipboardText(kPastedPuzzle);
  repaints.clear();
  Key('V', plat::kModCtrl);
  EXPECT_TRUE(Env().messages.empty());
  const std::string givens = kPastedGivens;
  EXPECT_EQ(PuzzleLine(GivensOf(g)), givens);
  EXPECT_EQ(PuzzleLine(DigitsOf(g)), givens);  // nothing entered
  EXPECT_EQ(Givens(), 30);
  EXPECT_EQ(g.solution[CellIndex(1, 0)], 6);
  EXPECT_EQ(g.selection.col, 4);
  EXPECT_EQ(g.selection.row, 4);
  EXPECT_FALSE(g.solvedFlag);
  EXPECT_EQ(g.history.nodes.size(), 1u);
  EXPECT_FALSE(plat::IsMenuBarButtonEnabled(shell->window, kCmdUndo));
  // As after Load Sudoku: the clock runs on, the level stays.
  EXPECT_EQ(g.clock.minutes, 3);
  EXPECT_EQ(DifficultyLabel(g.settings.clueCount, Givens(), g.settings.language), label);
  EXPECT_EQ(repaints, (std::vector<int>{kRepaintClearBanner, kRepaintFull}));
  // A screen reader hears of it once, from the board.
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, "New puzzle from the clipboard, 30 givens");

  // A digit entered, then copied: the givens, and the board with it, and a word that it was.
  HandlePadTap(g, 5);  // the 6 into the selected Cell r5c5
  Key('C', plat::kModCtrl);
  std::string board = givens;
  board[4 * 9 + 4] = '6';
  const std::string copy =
      plat::GetClipboardText(kPuzzleTextLimit, plat::GetTickCount() + 1000).data;
  EXPECT_EQ(copy, givens + "\n" + board + "\n");
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, "Puzzle copied");

  // Pasted into another game: the same board, the 6 an entered digit.
  Command(kCmdHard);
  EXPECT_NE(AccessibleItemsOf(g)[kBoardItem].live, "Puzzle copied");  // the new game's news
  g.settings.language = kLanguageGerman;
  Key('V', plat::kModCtrl);
  g.settings.language = kLanguageEnglish;
  EXPECT_TRUE(Env().messages.empty());
  EXPECT_EQ(PuzzleLine(GivensOf(g)), givens);
  EXPECT_EQ(PuzzleLine(DigitsOf(g)), board);
  EXPECT_TRUE(IsPlayerDigit(CellAt(g, 4, 4).code));
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live,
            "Neues Sudoku aus der Zwischenablage, 30 Vorgaben");
}

// The same puzzle copied from web pages in a browser (what Chromium put on the clipboard): their
// text has lost the empty squares, or the tabs that stood for them, so only the page's markup
// holds the puzzle the player saw.
TEST_F(CommandTest, CtrlVFromAWebPagePlaysThePuzzleItsMarkupHolds) {
  GameState& g = shell->game;
  for (const char* page : {"table", "div-grid", "input-grid"}) {
    SCOPED_TRACE(page);
    Command(kCmdHard);
    HandlePadTap(g, 2);
    const std::string text = kw::testing::ClipboardFixture(std::string(page) + ".txt");
    const std::string html = kw::testing::ClipboardFixture(std::string(page) + ".html");
    ASSERT_NE(ReadPuzzle(text).problem, PuzzleProblem::kNone) << "the text alone is no puzzle";
    plat::testing::SetClipboardOwnerHook([&](bool markup) {
      const std::string& data = markup ? html : text;
      return plat::ClipboardData{
          .status = plat::ClipboardStatus::kOk, .data = data, .size = data.size()};
    });
    Env().messages.clear();
    Key('V', plat::kModCtrl);
    EXPECT_EQ(Env().messages, std::vector<std::string>{});
    EXPECT_EQ(PuzzleLine(GivensOf(g)), kPastedGivens);
    EXPECT_EQ(PuzzleLine(DigitsOf(g)), kPastedGivens);  // nothing entered
    EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, "New puzzle from the clipboard, 30 givens");
  }
  plat::testing::SetClipboardOwnerHook({});
}

TEST_F(CommandTest, CtrlVRefusesWhatIsNoPuzzleToPlayAndChangesNothing) {
  GameState& g = shell->game;
  Command(kCmdHard);
  HandlePadTap(g, 3);
  const std::string puzzle = PuzzleLine(GivensOf(g));
  const struct {
    const char* name;
    std::string clipboard;
    const char* message;
  } cases[] = {
      {"nothing", "", "The clipboard holds no Sudoku."},
      {"huge", std::string(1 << 22, '5'),
       "The clipboard holds no Sudoku: more than 65536 characters."},
      {"binary", std::string("\x01\x02\xfe\xff", 4) + puzzle, "The clipboard holds no Sudoku."},
      {"80 digits", puzzle.substr(0, 80), "The clipboard holds no Sudoku: 80 cells, 81 needed."},
      {"82 digits", puzzle + "1", "The clipboard holds no Sudoku: 82 cells, 81 needed."},
      {"a digit twice in a row", "33" + std::string(79, '.'),
       "No Sudoku with exactly one solution: row 1 has two 3s."},
      {"no solution", "12345678.........9" + std::string(63, '.'),
       "No Sudoku with exactly one solution: no solution."},
      {"several solutions", std::string(81, '.'),
       "No Sudoku with exactly one solution: more than one solution."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Board board = g.board;
    const Solution solution = g.solution;
    const Selection selection = g.selection;
    const size_t nodes = g.history.nodes.size();
    Env().messages.clear();
    Env().lastStyle = 0;
    plat::SetClipboardText(c.clipboard);
    Key('V', plat::kModCtrl);
    EXPECT_EQ(Env().messages, std::vector<std::string>{c.message});
    EXPECT_EQ(Env().lastStyle, plat::kMbOk | plat::kMbIconExclamation) << "a warning";
    EXPECT_EQ(Env().lastCaption, "Kwadratorium") << "under the game's name";
    EXPECT_EQ(g.board, board);
    EXPECT_EQ(g.solution, solution);
    EXPECT_EQ(g.selection, selection);
    EXPECT_EQ(g.history.nodes.size(), nodes);
  }
  // An owner of the clipboard that does not answer in time, at once or once its text proves no
  // puzzle and the page's markup is asked for: the player learns that it was not the puzzle.
  for (const bool textFirst : {false, true}) {
    SCOPED_TRACE(textFirst ? "markup unanswered" : "text unanswered");
    const Board board = g.board;
    plat::testing::SetClipboardOwnerHook([&](bool html) {
      plat::ClipboardData answer;
      if (html || !textFirst) {
        answer.status = plat::ClipboardStatus::kNoAnswer;
      } else {
        answer.data = "5 3";
        answer.size = answer.data.size();
      }
      return answer;
    });
    Env().messages.clear();
    Env().lastCaption.clear();
    Key('V', plat::kModCtrl);
    EXPECT_EQ(Env().messages, std::vector<std::string>{"The clipboard's owner does not answer."});
    EXPECT_EQ(Env().lastCaption, "Kwadratorium");
    EXPECT_EQ(g.board, board);
  }
  // One whose text is a puzzle is never asked for its markup, so its silence there costs nothing.
  plat::testing::SetClipboardOwnerHook([](bool html) {
    plat::ClipboardData answer;
    if (html) {
      answer.status = plat::ClipboardStatus::kNoAnswer;
    } else {
      answer.data = kPastedPuzzle;
      answer.size = answer.data.size();
    }
    return answer;
  });
  Env().messages.clear();
  Key('V', plat::kModCtrl);
  EXPECT_EQ(Env().messages, std::vector<std::string>{});
  EXPECT_EQ(PuzzleLine(GivensOf(g)), kPastedGivens);
  plat::testing::SetClipboardOwnerHook({});
  // In the game's language.
  g.settings.language = kLanguageGerman;
  Env().messages.clear();
  plat::SetClipboardText("33" + std::string(79, '.'));
  Key('V', plat::kModCtrl);
  g.settings.language = kLanguageEnglish;
  EXPECT_EQ(Env().messages,
            std::vector<std::string>{
                "Kein Sudoku mit genau einer Lösung: Zeile 1 enthält die 3 zweimal."});
}

TEST_F(CommandTest, RefusedLoadAndFailedSaveLeaveEverythingAsItWas) {
  GameState& g = shell->game;
  Command(kCmdMedium);
  HandlePadTap(g, 4);
  const Board board = g.board;
  const size_t nodes = g.history.nodes.size();
  const std::string heard = AccessibleItemsOf(g)[kBoardItem].live;
  const std::string bad = (Env().folder / "bad.kwr").string();
  std::ofstream(bad) << "KWADRATORIUM\n1 2 3";
  plat::testing::SetFileDialogHook(
      [&](bool, const std::string&) { return std::optional<std::string>(bad); });
  repaints.clear();
  Command(kCmdLoad);
  EXPECT_EQ(Env().messages, std::vector<std::string>{"This is not a valid file!"});
  EXPECT_EQ(repaints, (std::vector<int>{kRepaintClearBanner, kRepaintFull}));
  for (int i = 0; i < 81; ++i) EXPECT_EQ(g.board[i].code, board[i].code);
  EXPECT_EQ(g.history.nodes.size(), nodes);
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, heard) << "no word of a game loaded";

  Env().messages.clear();
  const std::string nowhere = (Env().folder / "missing-folder" / "x.kwr").string();
  plat::testing::SetFileDialogHook(
      [&](bool, const std::string&) { return std::optional<std::string>(nowhere); });
  g.settings.language = 0;
  Command(kCmdSave);
  g.settings.language = 1;
  EXPECT_EQ(Env().messages,
            std::vector<std::string>{"Datei kann nicht zum Schreiben geöffnet werden"});
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  for (int i = 0; i < 81; ++i) EXPECT_EQ(g.board[i].code, board[i].code);
}

TEST_F(CommandTest, ClockTicksUnlessSolvedAndWrapsAfterADay) {
  GameState& g = shell->game;
  const std::pair<GameClock, GameClock> ticks[] = {
      {{0, 0, 58}, {0, 0, 59}},   {{0, 0, 59}, {0, 1, 0}},   {{0, 59, 59}, {1, 0, 0}},
      {{22, 59, 59}, {23, 0, 0}}, {{23, 59, 59}, {0, 0, 0}},
  };
  for (const auto& [from, to] : ticks) {
    g.clock = from;
    repaints.clear();
    plat::SendMessage(shell->window, plat::kMsgTimer, 1, 0);
    EXPECT_EQ(g.clock.hours, to.hours) << from.hours << ":" << from.minutes << ":" << from.seconds;
    EXPECT_EQ(g.clock.minutes, to.minutes) << from.hours << ":" << from.minutes;
    EXPECT_EQ(g.clock.seconds, to.seconds) << from.hours << ":" << from.minutes;
    EXPECT_EQ(repaints, std::vector<int>{kRepaintClock});
  }
  g.solvedFlag = 1;
  repaints.clear();
  plat::SendMessage(shell->window, plat::kMsgTimer, 1, 0);
  EXPECT_EQ(g.clock.seconds, 0);
  EXPECT_TRUE(repaints.empty());
}

TEST_F(CommandTest, UnknownCommandsGoToDefaultProcessing) {
  const Board board = shell->game.board;
  EXPECT_EQ(plat::SendMessage(shell->window, plat::kMsgCommand, 40004, 0), 0);
  for (int i = 0; i < 81; ++i) EXPECT_EQ(shell->game.board[i].code, board[i].code);
}

// The game's own repaints, not those of a test: a tap on a Cell and a digit key show on the
// window at once, and a screen reader is told of them.
using PlayedOnScreenTest = kw::testing::ProgramTest;

TEST_F(PlayedOnScreenTest, ATapAndADigitShowAtOnce) {
  const GameState& g = shell->game;
  int open = 0;
  while (IsGiven(g.board[open].code) || open == CellIndex(g.selection.col, g.selection.row)) ++open;
  const int col = ColOf(open), row = RowOf(open);
  const auto pixel = [&] {
    return plat::testing::ClientPixel(shell->window, CellLeft(col) + 2, CellTop(row) + 2);
  };
  const auto focused = [&] {
    for (const std::string& line : plat::testing::AccessibleTree(shell->window))
      if (line.find("focused") != std::string::npos) return line;
    return std::string();
  };
  const plat::Color selected = shell->ui.objects.colors.selectedColor;
  ASSERT_NE(pixel(), selected);
  plat::testing::StylusDown(shell->window, CellLeft(col) + 12, CellTop(row) + 12);
  plat::testing::ProcessEvents();
  EXPECT_EQ(pixel(), selected);
  const std::string place =
      "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) + ", ";
  EXPECT_EQ(focused(), " cell '" + place + "empty' focused selected");
  plat::testing::PressKey(shell->window, '7');
  plat::testing::ProcessEvents();
  // Whether it is marked a duplicate depends on the game dealt.
  EXPECT_EQ(focused().rfind(" cell '" + place + "7' (entered", 0), 0u) << focused();
}

// The last digit solves the game: the selection sweeps the board, and only then does the banner
// stand over the board's middle rows, on the background.
TEST_F(PlayedOnScreenTest, TheLastDigitSweepsTheBoardAndThenShowsTheBanner) {
  GameState& g = shell->game;
  int open = 0;
  while (IsGiven(g.board[open].code) || open == CellIndex(g.selection.col, g.selection.row)) ++open;
  for (int i = 0; i < 81; ++i)
    if (i != open && !IsGiven(g.board[i].code)) SetCode(g.board[i], EnteredCode(g.solution[i]));
  const plat::Color ground = shell->ui.objects.colors.backgroundColor;
  // Points inside the Cells the banner's rectangle covers that show the background.
  const auto bannerGround = [&] {
    int n = 0;
    for (int row : {4, 5})
      for (int col = 0; col < 9; ++col)
        for (int d = 2; d < kCellSize - 2; d += 4) {
          const int x = CellLeft(col) + d, y = CellTop(row) + d;
          n += y >= kBannerRect.top && y < kBannerRect.bottom &&
               plat::testing::ClientPixel(shell->window, x, y) == ground;
        }
    return n;
  };
  int frames = 0, groundInSweep = 0;
  g.screen.hold = [&](int) {
    ++frames;
    groundInSweep += bannerGround();
  };
  plat::testing::StylusDown(shell->window, CellLeft(ColOf(open)) + 12, CellTop(RowOf(open)) + 12);
  plat::testing::ProcessEvents();
  ASSERT_EQ(bannerGround(), 0);
  plat::testing::PressKey(shell->window, '0' + g.solution[open]);
  plat::testing::ProcessEvents();
  EXPECT_TRUE(g.solvedFlag);
  EXPECT_GT(frames, 81) << "a sweep over every Cell";
  EXPECT_EQ(groundInSweep, 0) << "no banner while the sweep runs";
  EXPECT_GT(bannerGround(), 10) << "the banner after it";
}

// Closing the window ends the program in this process, so it runs in a child of its own, which
// works in this process's folder.
using ExitDeathTest = kw::testing::ShellTest;

TEST_F(ExitDeathTest, AnsweredNoKeepsRunningYesSavesAndCloses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto stored = [] {
    auto key = plat::RegOpenKey(kSettingsKey);
    uint8_t byte = 0;
    uint32_t size = 1;
    return key && plat::RegQueryValue(*key, "Numbers", &byte, size) ? byte : -1;
  };
  EXPECT_EXIT(
      {
        Shell& shell = kw::testing::StartFreshProgram();
        auto exit = [&](int answer) {
          Env().answer = answer;
          plat::SendMessage(shell.window, plat::kMsgCommand, kCmdExit, 0);
          plat::testing::ProcessEvents();
        };
        shell.game.settings.clueCount = 48;
        exit(plat::kIdNo);
        if (Env().messages != std::vector<std::string>{"Really exit?"}) std::exit(1);
        if (stored() == 48 || !shell.hasMenuBar) std::exit(2);
        exit(plat::kIdYes);
        if (stored() != 48) std::exit(3);
        if (shell.hasMenuBar) std::exit(4);  // the window is gone
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kw
