// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/stylus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_state.h"
#include "model/history.h"
#include "tests/model/test_support.h"
#include "ui/press.h"

namespace kw {
namespace {

using namespace test;

using Calls = std::vector<std::string>;

struct StylusTest : GameTest {
  void SetUp() override { Start(Board{}); }
  void Start(const Board& board) {
    StartGame(g, board);
    // Drops the calls made by the set-up itself. Clear keeps the recorder's undo and redo flags,
    // so they still tell the last button state.
    rec.Clear();
  }
};

TEST_F(StylusTest, BoardPressSelectsTheCellOfItsBand) {
  // The coordinate that is not swept stays inside band 4: y 110 lies in row 4 (101 to 125) and x
  // 120 in column 4 (108 to 132).
  for (const ScreenBand& b : kScreenBands) {
    for (int x = b.xLo; x <= b.xHi; ++x) {
      HandleStylusDown(g, static_cast<uint16_t>(x), 110);
      EXPECT_EQ(g.selection.col, b.index) << "x " << x;
      EXPECT_EQ(g.selection.row, 4) << "x " << x;
    }
    for (int y = b.yLo; y <= b.yHi; ++y) {
      HandleStylusDown(g, 120, static_cast<uint16_t>(y));
      EXPECT_EQ(g.selection.col, 4) << "y " << y;
      EXPECT_EQ(g.selection.row, b.index) << "y " << y;
    }
  }
}

TEST_F(StylusTest, PadKeyEqualsBoardColumnOfTheSameX) {
  for (const ScreenBand& b : kScreenBands) {
    for (int x = b.xLo; x <= b.xHi; ++x) {
      HandleStylusDown(g, static_cast<uint16_t>(x), 256);
      // Key k stands for digit k + 1, and an entered digit is stored as 10 plus the digit. For x
      // 70 the band is 2, so the code is 13.
      EXPECT_EQ(SelectedCell(g).code, b.index + 11) << "x " << x;
      HandleStylusDown(g, static_cast<uint16_t>(x), 256);  // the same key again empties it
      // Stops the test on failure, because a digit left here would turn the next key press into
      // candidates and make the later checks misleading.
      ASSERT_EQ(SelectedCell(g).code, kEmpty) << "x " << x;
    }
  }
}

TEST_F(StylusTest, PressesOutsideBoardAndPadAreIgnored) {
  CellAt(g, 1, 1) = Coded(15);
  HandleBoardTap(g, 1, 1);
  // Pad marks in these tests are 0, 1 or 2, so a 9 that is overwritten shows up at once.
  g.pad.beforeChange = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  rec.Clear();
  const Board board = g.board;
  const Selection sel = g.selection;
  const PadMarks pad = g.pad;
  // Most points lie one pixel outside an edge: 9 and 231 beside columns 10 to 230, 2 and 224
  // beside rows 3 to 223, 245 and 267 beside the pad's 246 to 266. Others fall in the gap between
  // board and pad, and 65535 is the largest value the parameter holds.
  const struct {
    int x, y;
  } kIgnored[] = {{9, 110},   {231, 110}, {0, 110},   {120, 2},    {120, 0},     {120, 224},
                  {120, 240}, {120, 245}, {120, 267}, {120, 319},  {65535, 110}, {120, 65535},
                  {9, 256},   {231, 256}, {0, 256},   {65535, 256}};
  for (auto p : kIgnored) {
    HandleStylusDown(g, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y));
    EXPECT_EQ(Show(g.board), Show(board)) << p.x << "," << p.y;
    EXPECT_TRUE(g.selection == sel) << p.x << "," << p.y;
    EXPECT_EQ(g.pad.atSelection, pad.atSelection) << p.x << "," << p.y;
    EXPECT_EQ(g.pad.beforeChange, pad.beforeChange) << p.x << "," << p.y;
  }
  EXPECT_EQ(rec.calls, Calls{});
}

TEST_F(StylusTest, PressesOnTheEdgesOfBoardAndPadAreTaken) {
  const struct {
    int x, y, col, row;
  } kBoard[] = {{10, 110, 0, 4}, {230, 110, 8, 4}, {120, 3, 4, 0}, {120, 223, 4, 8}};
  // The last press leaves column 4, row 8 selected, and the pad presses further down act on that
  // empty Cell.
  for (auto p : kBoard) {
    HandleStylusDown(g, static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y));
    EXPECT_EQ(g.selection.col, p.col) << p.x << "," << p.y;
    EXPECT_EQ(g.selection.row, p.row) << p.x << "," << p.y;
  }
  // x 120 is key 4, digit 5: the top edge enters it, the bottom edge takes it away.
  HandleStylusDown(g, 120, 246);
  EXPECT_EQ(SelectedCell(g).code, 15);
  HandleStylusDown(g, 120, 266);
  EXPECT_EQ(SelectedCell(g).code, kEmpty);
}

TEST_F(StylusTest, PadTransitions) {
  // Keys count from 0, so key 6 is digit 7. A second digit turns a placed one into two plain
  // candidates, dropping its flag. Removing one of two candidates turns the other into an entered
  // digit, yet a first candidate added to a bare pencil Cell stays a candidate.
  const struct {
    const char* name;
    Cell before;
    int key;
    Cell after;
  } kCases[] = {
      {"empty, 5: entered 5", Coded(0), 4, Coded(15)},
      {"entered 5, 5: empty", Coded(15), 4, Coded(0)},
      {"flagged 6, 6: empty", Coded(26), 5, Coded(0)},
      {"entered 5, 7: candidates 5 and 7", Coded(15), 6, Pencil({{5, 1}, {7, 1}})},
      {"flagged 6, 2: candidates 2 and 6", Coded(26), 1, Pencil({{2, 1}, {6, 1}})},
      {"entered 9, 1: candidates 1 and 9", Coded(19), 0, Pencil({{1, 1}, {9, 1}})},
      {"bare pencil, 4: single candidate stays pencil", Pencil({}), 3, Pencil({{4, 1}})},
      {"single candidate 4, 4: bare pencil", Pencil({{4, 1}}), 3, Pencil({})},
      {"flagged single candidate removed: bare pencil", Pencil({{4, 2}}), 3, Pencil({})},
      {"candidates 5 and 7, 5: entered 7", Pencil({{5, 1}, {7, 1}}), 4, Coded(17)},
      {"flagged 2 and 8, 8: entered 2 unflagged", Pencil({{2, 2}, {8, 1}}), 7, Coded(12)},
      {"flagged mark removed, one left: entered", Pencil({{2, 1}, {8, 2}}), 7, Coded(12)},
      {"three candidates, one removed: two stay", Pencil({{1, 1}, {2, 2}, {3, 1}}), 0,
       Pencil({{2, 2}, {3, 1}})},
      {"candidate added to a flagged one", Pencil({{3, 2}}), 4, Pencil({{3, 2}, {5, 1}})},
  };
  for (const auto& c : kCases) {
    // The Cell goes on the centre, which a new game has selected, so the key acts on it without a
    // board tap.
    Start(BoardOf({{4, 4, c.before}}));
    const PadFlags atSelection = g.pad.atSelection;

    HandlePadTap(g, c.key);
    EXPECT_EQ(Show(SelectedCell(g)), Show(c.after)) << c.name;
    // beforeChange takes the marks from just before the tap, while atSelection keeps those from
    // when the Cell was selected.
    EXPECT_EQ(g.pad.beforeChange, PadFlagsOf(c.before)) << c.name;
    EXPECT_EQ(g.pad.atSelection, atSelection) << c.name;
    EXPECT_EQ(rec.calls, Calls{"repaint 2"}) << c.name;
    EXPECT_EQ(g.history.nodes.size(), 1u) << c.name;
    EXPECT_TRUE((g.selection == Selection{})) << c.name;
  }
}

// Emptying the Cell just changed keeps the pad keys lit by that change as the pad's last
// picture, so the painter turns them off: a digit entered by key and deleted at once, and the
// other ways a Cell is filled.
TEST_F(StylusTest, EmptyingTheCellRemembersTheKeysItLit) {
  const struct {
    const char* name;
    Cell before;
    int key;
  } kCases[] = {
      {"empty, 5, Delete", Coded(0), 4},
      {"entered 5, 7, Delete", Coded(15), 6},
      {"flagged candidate 2, 9, Delete", Pencil({{2, 2}}), 8},
  };
  for (const auto& c : kCases) {
    Start(BoardOf({{4, 4, c.before}}));
    HandlePadTap(g, c.key);
    const PadFlags lit = PadFlagsOf(SelectedCell(g));
    ASSERT_NE(lit, PadFlagsOf(c.before)) << c.name;
    rec.Clear();
    ClearSelectedCell(g);
    EXPECT_EQ(SelectedCell(g).code, kEmpty) << c.name;
    EXPECT_EQ(g.pad.beforeChange, lit) << c.name;
    EXPECT_EQ(rec.calls, Calls{"repaint 2"}) << c.name;
  }
}

TEST_F(StylusTest, PadSequenceOnOneCell) {
  // The Cell stays selected throughout, so each step starts from the last result: 5 entered,
  // removed, entered again, joined by 7, then removed so that 7 is left as the entered digit.
  const struct {
    int key;
    std::string after;
  } kSteps[] = {{4, "15"}, {4, "0"}, {4, "15"}, {6, Show(Pencil({{5, 1}, {7, 1}}))}, {4, "17"}};
  for (auto s : kSteps) {
    HandlePadTap(g, s.key);
    EXPECT_EQ(Show(SelectedCell(g)), s.after);
  }
}

TEST_F(StylusTest, PressOnGivenDigitChangesNothing) {
  Start(BoardOf({{2, 2, Coded(7)}}));
  HandleBoardTap(g, 1, 1);
  g.pad.beforeChange = {9};
  rec.Clear();
  const Selection sel = g.selection;

  HandleStylusDown(g, 70, 60);  // column 2, row 2
  EXPECT_TRUE(g.selection == sel);
  EXPECT_EQ(g.pad.beforeChange, (PadFlags{9}));
  EXPECT_EQ(rec.calls, Calls{});
}

TEST_F(StylusTest, PadAndDeleteIgnoredWhileGivenDigitIsSelected) {
  // A loaded game, or a pasted puzzle with a given at the centre, can leave the selection on a
  // given digit.
  Start(BoardOf({{4, 4, Coded(3)}}));
  g.pad.beforeChange = {9};

  HandleStylusDown(g, 120, 256);
  ClearSelectedCell(g);
  EXPECT_EQ(Show(SelectedCell(g)), "3");
  EXPECT_EQ(g.pad.beforeChange, (PadFlags{9}));
  EXPECT_EQ(rec.calls, Calls{});

  HandleBoardTap(g, 0, 0);  // another Cell: the pad works again
  HandlePadTap(g, 0);
  EXPECT_EQ(Show(CellAt(g, 0, 0)), "11");
}

TEST_F(StylusTest, PressOnSelectedCellOnlyCopiesSelectionAndFlags) {
  HandleBoardTap(g, 1, 1);
  HandlePadTap(g, 4);
  g.pad.beforeChange = {};
  rec.Clear();
  // The previous column must differ from 1 here, or the check after the second tap could not show
  // that it was copied.
  ASSERT_EQ(g.selection.prevCol, 4);

  HandleBoardTap(g, 1, 1);
  // The order is column, row, previous column, previous row. The extra parentheses keep the macro
  // from splitting its argument at the commas.
  EXPECT_TRUE((g.selection == Selection{1, 1, 1, 1}));
  EXPECT_EQ(g.pad.beforeChange, PadFlagsOf(Coded(15)));
  EXPECT_EQ(g.pad.atSelection, PadFlags{});  // still the flags from when it was selected
  EXPECT_EQ(rec.calls, Calls{});
  // The entered 5 is still pending: tapping the selected Cell again does not record it.
  EXPECT_EQ(Nodes(), 1);
}

TEST_F(StylusTest, SelectionStepSetsPadMarksAndPrevious) {
  CellAt(g, 6, 2) = Pencil({{1, 1}, {9, 2}});
  HandleBoardTap(g, 1, 1);
  HandlePadTap(g, 2);  // entered 3
  rec.Clear();

  HandleBoardTap(g, 6, 2);
  EXPECT_TRUE((g.selection == Selection{6, 2, 1, 1}));
  // These are the marks of the Cell just left, an entered 3, while atSelection describes the newly
  // selected one.
  EXPECT_EQ(g.pad.beforeChange, PadFlagsOf(Coded(13)));
  EXPECT_EQ(g.pad.atSelection, (PadFlags{1, 0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(rec.repaints.front().mode, kRepaintSelection);
  // The recorder copies the selection when the repaint is requested, so this proves the selection
  // was updated first.
  EXPECT_TRUE(rec.repaints.front().selection == g.selection);
}

// Start-up resets the pad marks after its new game: a flag left in beforeChange would have the
// painter redraw a key that did not change, or leave out one that did.
TEST_F(StylusTest, ResetPadMarksForgetsTheLastChangeAndTakesTheSelectedCell) {
  HandleBoardTap(g, 1, 1);
  HandlePadTap(g, 4);
  HandlePadTap(g, 6);  // candidates 5 and 7; the change was made on an entered 5
  ASSERT_EQ(g.pad.beforeChange, PadFlagsOf(Coded(15)));

  ResetPadMarks(g);
  EXPECT_EQ(g.pad.beforeChange, PadFlags{});
  // The Cell was empty when selected, so these marks can come only from reading it afresh.
  EXPECT_EQ(g.pad.atSelection, PadFlagsOf(Pencil({{5, 1}, {7, 1}})));
}

TEST_F(StylusTest, StepWithinOneRowOrColumnIsAStepToo) {
  const struct {
    int col, row;
  } kTargets[] = {{4, 0}, {8, 0}, {8, 8}};  // same column, same row, same column
  for (auto t : kTargets) {
    // Each tap falls on an empty Cell, so its lit keys differ from when it was selected and the
    // step adds a node.
    HandlePadTap(g, t.col);  // a change to the Cell about to be left
    rec.Clear();
    const int nodes = Nodes();
    HandleBoardTap(g, t.col, t.row);
    EXPECT_EQ(rec.calls, (Calls{"repaint 1", "undo on", "redo off"})) << t.col << "," << t.row;
    EXPECT_EQ(Nodes(), nodes + 1) << t.col << "," << t.row;
  }
}

// The Cell being left is recorded only when its lit pad keys differ from when it was selected.
// Another pending change keeps the Board different from the newest node, so the test sees
// whether the record was asked for at all.
TEST_F(StylusTest, RecordAtSelectionStepFollowsLitKeys) {
  // Lit means a nonzero mark, whatever its value. With a flagged candidate 5, key 4 removes it and
  // key 4 again adds it plain: the mark goes from 2 to 1, the same key is lit, and nothing is
  // recorded.
  const struct {
    const char* name;
    Cell start;
    std::vector<int> keys;
    bool records;
  } kCases[] = {
      {"digit entered", Coded(0), {4}, true},
      {"digit entered and removed again", Coded(0), {4, 4}, false},
      {"nothing pressed", Coded(14), {}, false},
      {"other digit", Coded(14), {3, 2}, true},
      {"single candidate became the entered digit", Pencil({{3, 1}}), {4, 4}, false},
      {"flagged candidate became a plain one", Pencil({{5, 2}}), {4, 4}, false},
      {"candidate added", Pencil({{3, 1}}), {3}, true},
      {"candidate removed", Pencil({{3, 1}, {6, 1}, {8, 2}}), {5}, true},
  };
  for (const auto& c : kCases) {
    Start(BoardOf({{4, 4, c.start}}));
    g.board[CellIndex(0, 8)] = Coded(19);  // pending from elsewhere
    for (int key : c.keys) HandlePadTap(g, key);
    rec.Clear();

    HandleBoardTap(g, 2, 3);
    if (c.records) {
      ASSERT_EQ(g.history.nodes.size(), 2u) << c.name;
      // The node names the Cell that was left, not the one at column 2, row 3 that was tapped.
      EXPECT_EQ(g.history.nodes.back().col, 4) << c.name;
      EXPECT_EQ(g.history.nodes.back().row, 4) << c.name;
      EXPECT_EQ(rec.calls, (Calls{"repaint 1", "undo on", "redo off"})) << c.name;
    } else {
      EXPECT_EQ(g.history.nodes.size(), 1u) << c.name;
      EXPECT_EQ(rec.calls, Calls{"repaint 1"}) << c.name;
    }
  }
}

TEST_F(StylusTest, FreshGameUndoRedoReturnsToTheCellOfTheChange) {
  HandleStylusDown(g, 40, 60);    // A: column 1, row 2
  HandleStylusDown(g, 170, 256);  // key 6: entered 7
  // The recorder's flag starts out true, so false shows that starting the game turned undo off.
  EXPECT_FALSE(rec.undo);         // nothing recorded yet
  HandleStylusDown(g, 140, 140);  // B: column 5, row 5
  EXPECT_EQ(rec.calls, (Calls{"repaint 1", "repaint 2", "repaint 1", "undo on", "redo off"}));
  ASSERT_EQ(Nodes(), 2);
  EXPECT_EQ(g.history.nodes[1].col, 1);
  EXPECT_EQ(g.history.nodes[1].row, 2);

  UndoCommand(g);
  EXPECT_EQ(Nodes(), 2);  // nothing pending, so nothing recorded
  EXPECT_EQ(Show(CellAt(g, 1, 2)), "0");
  // The first node was recorded at the centre, so undoing to it selects the centre instead of
  // staying on B.
  EXPECT_EQ(g.selection.col, 4);
  EXPECT_EQ(g.selection.row, 4);
  EXPECT_FALSE(rec.undo);
  EXPECT_TRUE(rec.redo);

  Redo(g);
  EXPECT_EQ(Show(CellAt(g, 1, 2)), "17");
  // Redo returns to the second node, which holds A's position, so the selection lands where the 7
  // reappears.
  EXPECT_EQ(g.selection.col, 1);
  EXPECT_EQ(g.selection.row, 2);
  EXPECT_TRUE(rec.undo);
  EXPECT_FALSE(rec.redo);
}

}  // namespace
}  // namespace kw
