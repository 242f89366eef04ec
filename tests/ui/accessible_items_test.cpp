// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// What a screen reader is told about the game: built from the game state alone, no display.
#include "ui/accessible_items.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "resources/ids.h"
#include "ui/press.h"

namespace kw {
namespace {

using plat::AccessibleItem;
using plat::AccessibleRole;

// Checks the list that AccessibleItemsOf builds from a GameState: roles, rectangles, names,
// descriptions and live texts, with no window involved. A test sets up the board, settings,
// selection or clock, builds the list and looks items up by CellItem, PadKeyItem or a fixed index.
// The list is a snapshot, so it has to be built again after each change to the state. The news
// tests add a step: the board is changed first, then TellNews compares it with a copy from before,
// and the outcome is read from the Board item's live text.
struct AccessibleItemsTest : ::testing::Test {
  GameState g;
  void SetUp() override {
    g.settings.language = kLanguageEnglish;
    // Index i is col * 9 + row, so each column holds 1 to 9 downwards and the digit at (col, row)
    // is row + 1. That is no valid Sudoku, but it gives every Cell a known right digit to compare
    // with.
    for (int i = 0; i < 81; ++i) g.solution[i] = static_cast<uint8_t>(1 + (i % 9));
  }
  // Returns a reference into the caller's vector, which must outlive it: a list passed as a
  // temporary would leave it dangling. The name hides the type Cell inside the tests, hence
  // kw::Cell there.
  const AccessibleItem& Cell(const std::vector<AccessibleItem>& items, int col, int row) {
    return items[CellItem(col, row)];
  }
};

TEST_F(AccessibleItemsTest, BoardIsATableOfCellsRowByRowThenPadClockAndLevel) {
  const std::vector<AccessibleItem> items = AccessibleItemsOf(g);
  // The banner has the last index, so a list without it is exactly kBannerItem long. ASSERT ends
  // the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(items.size(), static_cast<size_t>(kBannerItem)) << "no banner before the end";
  EXPECT_EQ(items[kBoardItem].role, AccessibleRole::Table);
  EXPECT_EQ(items[kBoardItem].name, "Board");
  // The board as drawn, its outer lines included: x 10 to 230, y 2 to 222.
  EXPECT_EQ(items[kBoardItem].rect, (plat::Rect{10, 2, 231, 223}));
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const AccessibleItem& cell = Cell(items, col, row);
      EXPECT_EQ(cell.role, AccessibleRole::Cell);
      EXPECT_EQ(cell.parent, kBoardItem);
      EXPECT_EQ(std::pair(cell.row, cell.column), std::pair(row, col));
      EXPECT_TRUE(cell.pressable);
      // A reader looks for what is under a point through the parents that hold that point.
      const plat::Rect& board = items[kBoardItem].rect;
      // Right and bottom are exclusive (pixels up to 230 give 231), so a Cell may share the
      // board's edge values, and <= is the right comparison.
      EXPECT_TRUE(cell.rect.left >= board.left && cell.rect.top >= board.top &&
                  cell.rect.right <= board.right && cell.rect.bottom <= board.bottom)
          << "row " << row << ", column " << col << " lies outside the board";
    }
  }
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(items[PadKeyItem(k)].role, AccessibleRole::Button);
    EXPECT_EQ(items[PadKeyItem(k)].name, std::to_string(k + 1));
    // A parent is an index into this same list; -1 is no index, so the keys stand at the top level
    // beside the board and not inside it.
    EXPECT_EQ(items[PadKeyItem(k)].parent, -1);
    EXPECT_TRUE(items[PadKeyItem(k)].pressable) << "a pad key can be played by the reader";
  }
  EXPECT_EQ(items[kClockItem].role, AccessibleRole::StaticText);
  EXPECT_EQ(items[kLevelItem].role, AccessibleRole::StaticText);
}

// The press action taps an item's centre: it must land on that very Cell or key.
TEST_F(AccessibleItemsTest, EachPressableCentreLandsOnItsOwnTarget) {
  const std::vector<AccessibleItem> items = AccessibleItemsOf(g);
  // Halves the sum of the edges in whole numbers, so an odd sum rounds down: 10 and 231 give 120.
  auto centre = [](const AccessibleItem& item) {
    return PressTargetAt((item.rect.left + item.rect.right) / 2,
                         (item.rect.top + item.rect.bottom) / 2);
  };
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const PressTarget t = centre(Cell(items, col, row));
      EXPECT_EQ(t.kind, PressTarget::kCell);
      EXPECT_EQ(std::pair(t.col, t.row), std::pair(col, row));
    }
  }
  for (int k = 0; k < 9; ++k) {
    const PressTarget t = centre(items[PadKeyItem(k)]);
    EXPECT_EQ(t.kind, PressTarget::kPadKey);
    EXPECT_EQ(t.key, k);
  }
}

// One state of a Cell with the settings it is read under, and the texts expected for it. The
// content is the name without its place, and live is what is expected only while the Cell is
// selected.
struct CellCase {
  const char* what;
  kw::Cell cell;
  int32_t wrongValuesFlag;
  int language;
  std::string content, description, live;
};

TEST_F(AccessibleItemsTest, CellNameAndDescriptionInTheGamesLanguage) {
  // The solution at (2, 3) is 1 + (2 * 9 + 3) % 9 = 4.
  const kw::Cell pencil{kPencil, {1, 0, 2, 0, 0, 0, 1, 0, 0}};
  // A mark of 0 is no candidate, 1 a candidate and 2 one flagged as a duplicate, so the pencil
  // Cell reads 1 3 7 with 3 as the duplicate. The given 7 differs from the solution's 4 and still
  // is not called wrong, as only entered digits are judged. The setting for wrong values silences
  // that word alone: duplicates are told with it off as well.
  const std::vector<CellCase> cases = {
      {"empty", {kEmpty, {}}, 1, kLanguageEnglish, "empty", "", "empty"},
      {"leer", {kEmpty, {}}, 1, kLanguageGerman, "leer", "", "leer"},
      {"given", {4, {}}, 1, kLanguageEnglish, "4", "given", "4"},
      {"given, never wrong", {7, {}}, 1, kLanguageGerman, "7", "vorgegeben", "7"},
      {"entered and right", {EnteredCode(4), {}}, 1, kLanguageEnglish, "4", "entered", "4"},
      {"entered and wrong",
       {EnteredCode(5), {}},
       1,
       kLanguageEnglish,
       "5",
       "entered, wrong",
       "5, wrong"},
      {"wrong unmarked", {EnteredCode(5), {}}, 0, kLanguageEnglish, "5", "entered", "5"},
      {"duplicate",
       {FlaggedCode(4), {}},
       1,
       kLanguageEnglish,
       "4",
       "entered, duplicate",
       "4, duplicate"},
      {"doppelt und falsch",
       {FlaggedCode(6), {}},
       1,
       kLanguageGerman,
       "6",
       "eingetragen, doppelt, falsch",
       "6, doppelt, falsch"},
      {"candidates", pencil, 1, kLanguageEnglish, "candidates 1 3 7", "duplicate 3",
       "candidates 1 3 7, duplicate 3"},
      {"Kandidaten", pencil, 0, kLanguageGerman, "Kandidaten 1 3 7", "doppelt 3",
       "Kandidaten 1 3 7, doppelt 3"},
  };
  // The Cell after it in the Board, below it, is a given 2: a reader that read one mark past the
  // nine would take its code for a tenth candidate, and for a flagged one.
  CellAt(g, 2, 4) = {2, {}};
  // The Cell is told with its place, row before column as it is read; selected, its live text
  // (what a change to it sounds like) is its content and markings alone.
  for (const CellCase& c : cases) {
    // The same g serves all the cases, so each one sets the language, the flag, the Cell and the
    // selection anew; anything left out here would leak from the case before.
    g.settings.language = c.language;
    g.settings.wrongValuesFlag = c.wrongValuesFlag;
    CellAt(g, 2, 3) = c.cell;
    // Places are told counting from 1 and row first, so (2, 3), which is column first, becomes row
    // 4, column 3.
    const std::string place =
        c.language == kLanguageGerman ? "Zeile 4, Spalte 3, " : "row 4, column 3, ";
    // The first pair is the selected Cell, the second the one selected before it. Selecting (4, 4)
    // leaves (2, 3) unselected, so its live text must be empty.
    g.selection = {4, 4, 4, 4};
    // Copied, not bound by reference, because the list is a temporary that is gone after this
    // statement.
    const AccessibleItem item = AccessibleItemsOf(g)[CellItem(2, 3)];
    EXPECT_EQ(item.name, place + c.content) << c.what;
    EXPECT_EQ(item.description, c.description) << c.what;
    EXPECT_EQ(item.live, "") << c.what << ": not selected";
    g.selection = {2, 3, 4, 4};
    EXPECT_EQ(AccessibleItemsOf(g)[CellItem(2, 3)].live, c.live) << c.what;
  }
}

TEST_F(AccessibleItemsTest, SelectedCellIsTheOneFocusedAndItsDigitsLightThePad) {
  // The earlier selection (4, 4) differs from the present one, so an item list that still focused
  // the Cell just left would fail below.
  g.selection = {6, 1, 4, 4};
  CellAt(g, 6, 1) = {kPencil, {1, 0, 0, 0, 1, 0, 0, 0, 0}};
  const std::vector<AccessibleItem> items = AccessibleItemsOf(g);
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const bool selected = col == 6 && row == 1;
      EXPECT_EQ(Cell(items, col, row).focused, selected) << col << "," << row;
      EXPECT_EQ(Cell(items, col, row).selected, selected) << col << "," << row;
    }
  }
  for (int k = 0; k < 9; ++k) {
    // Key k stands for digit k + 1: the candidates 1 and 5 light keys 0 and 4.
    EXPECT_EQ(items[PadKeyItem(k)].checked, k == 0 || k == 4) << k;
    EXPECT_FALSE(items[PadKeyItem(k)].disabled);
  }
}

TEST_F(AccessibleItemsTest, ClockAndLevelReadWithoutThePaintersPadding) {
  g.clock = {1, 2, 3};
  g.settings.clueCount = 48;
  std::vector<AccessibleItem> items = AccessibleItemsOf(g);
  EXPECT_EQ(items[kClockItem].name, "01:02:03");
  EXPECT_EQ(items[kClockItem].live, "") << "a ticking clock would speak every second";
  EXPECT_EQ(items[kLevelItem].name, "Easy");
  EXPECT_EQ(items[kLevelItem].live, "") << "a new game tells its level in its news";
  g.settings.language = kLanguageGerman;
  // 25 is not the clue count of a level, so the label falls back to counting the givens on the
  // board. The 3 put at (0, 0) is the only one, which makes it 1.
  g.settings.clueCount = 25;
  CellAt(g, 0, 0).code = 3;
  items = AccessibleItemsOf(g);
  EXPECT_EQ(items[kLevelItem].name, "1 Vorgaben");
}

TEST_F(AccessibleItemsTest, SolvedBoardAddsTheBannerAndTurnsThePadOff) {
  // This is the right digit, 1 + 40 % 9 = 5, in the Cell selected from the start, so key 4 would
  // be lit if the game were still on.
  CellAt(g, 4, 4).code = EnteredCode(5);
  // Set by hand with the board nearly empty: the items go by this flag and do not check the board
  // themselves.
  g.solvedFlag = true;
  for (int language : {kLanguageEnglish, kLanguageGerman}) {
    g.settings.language = language;
    const std::vector<AccessibleItem> items = AccessibleItemsOf(g);
    ASSERT_EQ(items.size(), static_cast<size_t>(kBannerItem + 1));
    const std::string solved = language == kLanguageEnglish ? "Sudoku solved" : "Sudoku gelöst";
    EXPECT_EQ(items[kBannerItem].role, AccessibleRole::StaticText) << "an alert is a dialog";
    EXPECT_EQ(items[kBannerItem].name, solved);
    EXPECT_EQ(items[kBannerItem].live, solved) << "told when it shows";
    EXPECT_TRUE(Cell(items, 4, 4)
                    .description.ends_with(language == kLanguageEnglish ? ", solved" : ", gelöst"))
        << "asked where one is";
    for (int k = 0; k < 9; ++k) {
      EXPECT_FALSE(items[PadKeyItem(k)].checked) << k;
      EXPECT_TRUE(items[PadKeyItem(k)].disabled) << k;
    }
  }
}

// News of a change is the board's live text, in the language it was told in; a new count tells
// the same words again.
TEST_F(AccessibleItemsTest, NewsTellsWhatAChangeDidInTheGamesWords) {
  // The two option cases share the same flags, double on and wrong off, so each command must
  // report its own flag to get its on or off right.
  const struct {
    const char* what;
    int32_t news, command;
    int cells;  // Cells changed, from (5, 4) on down its column
    int clueCount, doubleValues, wrongValues;
    const char *english, *german;
  } cases[] = {
      {"an undo of one Cell", kNewsUndo, 0, 1, 42, 0, 0, "undo: row 5, column 6, empty",
       "rückgängig: Zeile 5, Spalte 6, leer"},
      {"a redo of several", kNewsRedo, 0, 3, 42, 0, 0, "redo: 3 Cells", "wiederholt: 3 Felder"},
      {"a new game", kNewsNewGame, 0, 0, 42, 0, 0, "New game, Medium", "Neues Spiel, Mittel"},
      {"a loaded game", kNewsGameLoaded, 0, 0, 48, 0, 0, "Game loaded", "Spiel geladen"},
      {"a pasted puzzle", kNewsPuzzlePasted, 0, 0, 48, 0, 0,  // 41: (5, 4) is open
       "New puzzle from the clipboard, 41 givens",
       "Neues Sudoku aus der Zwischenablage, 41 Vorgaben"},
      {"a copied puzzle", kNewsPuzzleCopied, 0, 0, 42, 0, 0, "Puzzle copied", "Sudoku kopiert"},
      {"an option on", kNewsCommand, kCmdMarkDouble, 0, 42, 1, 0, "Mark double values on",
       "Doppelte Werte kennzeichnen an"},
      {"an option off", kNewsCommand, kCmdMarkWrong, 0, 42, 1, 0, "Mark wrong values off",
       "Falsche Werte kennzeichnen aus"},
      {"an aid that changes nothing", kNewsCommand, kCmdInsertPossible, 0, 42, 0, 0,
       "Insert possible values: nothing changed", "Mögliche Werte eintragen: nichts geändert"},
      {"an aid that changes some", kNewsCommand, kCmdShowSolution, 2, 42, 0, 0,
       "Show solution: 2 Cells", "Zeige Lösung: 2 Felder"},
  };
  for (const auto& c : cases) {
    for (int language : {kLanguageEnglish, kLanguageGerman}) {
      GameState game;
      // Fills the last 42 Cells, indices 39 to 80, with givens. Emptying (5, 4) at index 49 leaves
      // the 41 that the pasted puzzle reports.
      for (int i = 0; i < 42; ++i) game.board[i + 39].code = static_cast<uint8_t>(1 + i % 9);
      game.board[CellIndex(5, 4)] = {};
      game.settings = {.language = language,
                       .clueCount = c.clueCount,
                       .doubleValuesFlag = c.doubleValues,
                       .wrongValuesFlag = c.wrongValues};
      // The change is built backwards: the game already holds the outcome, and the copy gets
      // entered 7s where something is to have changed. With one Cell, a 7 became empty, so the
      // undo tells empty.
      Board before = game.board;
      for (int k = 0; k < c.cells; ++k) before[CellIndex(5, 4 + k)].code = EnteredCode(7);
      // Read before the news is told, so the check below asks for one step more and does not
      // depend on where the count starts.
      const int count = game.news.count;
      TellNews(game, c.news, before, c.command);
      const std::vector<AccessibleItem> items = AccessibleItemsOf(game);
      EXPECT_EQ(items[kBoardItem].live, language == kLanguageEnglish ? c.english : c.german)
          << c.what;
      EXPECT_EQ(items[kBoardItem].liveCount, count + 1) << c.what;
    }
  }
}

// A change is one to a Cell's digit or to its candidates; a duplicate marked on them or taken off
// again changes nothing the player wrote.
TEST_F(AccessibleItemsTest, NewsCountsDigitsAndCandidatesNotDuplicateMarks) {
  // Marks left out of the list are zero, so {0, 0, 1, 0, 1} means candidates 3 and 5.
  const auto pencil = [](std::array<uint8_t, 9> marks) { return kw::Cell{kPencil, marks}; };
  const auto digit = [](uint8_t code) { return kw::Cell{code, {}}; };
  const struct {
    const char* what;
    kw::Cell before, now;
    const char* heard;
  } cases[] = {
      {"a candidate added", pencil({0, 0, 1}), pencil({0, 0, 1, 0, 1}),
       "undo: row 4, column 3, candidates 3 5"},
      {"a candidate taken off", pencil({1, 0, 1}), pencil({1}),
       "undo: row 4, column 3, candidates 1"},
      {"candidates for a digit", pencil({0, 0, 1}), digit(EnteredCode(3)),
       "undo: row 4, column 3, 3"},
      {"a candidate marked a duplicate", pencil({0, 0, 1}), pencil({0, 0, 2}),
       "undo: nothing changed"},
      {"a digit marked a duplicate", digit(EnteredCode(4)), digit(FlaggedCode(4)),
       "undo: nothing changed"},
  };
  for (const auto& c : cases) {
    // Copied afresh for each case, then (2, 3) is set on both sides, so what the last case left on
    // the board never counts as a change.
    Board before = g.board;
    before[CellIndex(2, 3)] = c.before;
    CellAt(g, 2, 3) = c.now;
    TellNews(g, kNewsUndo, before);
    EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, c.heard) << c.what;
  }
}

// While the news is the latest word on the selected Cell, the Cell adds none of its own: an
// undo there is heard once. A change to the Cell afterwards is heard again.
TEST_F(AccessibleItemsTest, NewsSpeaksForTheSelectedCellUntilItChanges) {
  g.selection = {2, 3, 4, 4};
  Board before = g.board;
  before[CellIndex(2, 3)].code = EnteredCode(4);
  TellNews(g, kNewsUndo, before);
  EXPECT_EQ(AccessibleItemsOf(g)[CellItem(2, 3)].live, "");
  // The news keeps the words it was told in, while a Cell's own text follows the language of the
  // moment, hence leer at the end.
  g.settings.language = kLanguageGerman;
  EXPECT_EQ(AccessibleItemsOf(g)[kBoardItem].live, "undo: row 4, column 3, empty")
      << "a new language tells the news no more";
  ExpireNews(g);
  EXPECT_EQ(AccessibleItemsOf(g)[CellItem(2, 3)].live, "") << "nothing changed yet";
  // The solution here is 4, so the plain 6 expected below holds only while wrongValuesFlag is off.
  CellAt(g, 2, 3).code = EnteredCode(6);
  ExpireNews(g);
  EXPECT_EQ(AccessibleItemsOf(g)[CellItem(2, 3)].live, "6");
  // Back to the content the news told. The news expired with the 6 and must not take over again
  // just because the Cell matches it once more, or this change would go unheard.
  CellAt(g, 2, 3).code = kEmpty;
  ExpireNews(g);
  EXPECT_EQ(AccessibleItemsOf(g)[CellItem(2, 3)].live, "leer") << "the same content again";
}

}  // namespace
}  // namespace kw
