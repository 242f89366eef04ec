// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// What the two aids that change the Board share: one history step at the selection, taking in
// any pending change, and nothing asked of the screen beyond the history buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/possible_values.h"
#include "aids/reveal.h"
#include "model/history.h"
#include "model/stylus.h"
#include "tests/model/test_support.h"

namespace kw {
namespace {

using namespace test;

using Calls = std::vector<std::string>;

const struct {
  const char* name;
  void (*run)(GameState&);
} kAids[] = {{"FillPossibleValues", FillPossibleValues}, {"RevealSolution", RevealSolution}};

struct AidHistoryTest : GameTest {};

TEST_F(AidHistoryTest, OneStepWithThePendingChangeAndNoRepaintNoCompletion) {
  // Only the centre open: both aids enter its right digit and leave the Board complete.
  const Solution s = SolvedGrid();
  const Board start = BoardOf({{4, 4, Coded(0)}, {6, 6, Coded(0)}}, EnteredSolution(s));
  for (const auto& aid : kAids) {
    StartGame(g, start);
    HandleBoardTap(g, 6, 6);
    HandlePadTap(g, s[CellIndex(6, 6)] % 9);  // a wrong digit, pending
    const Selection sel = g.selection;
    const PadMarks pad = g.pad;
    rec.Clear();

    aid.run(g);
    EXPECT_EQ(Show(CellAt(g, 4, 4)), std::to_string(s[CellIndex(4, 4)] + 10)) << aid.name;
    EXPECT_EQ(rec.calls, (Calls{"undo on", "redo off"})) << aid.name;
    EXPECT_EQ(g.solvedFlag, 0) << aid.name;
    ASSERT_EQ(Nodes(), 2) << aid.name;
    EXPECT_EQ(g.history.nodes[1].col, 6) << aid.name;
    EXPECT_EQ(g.history.nodes[1].row, 6) << aid.name;
    EXPECT_TRUE(g.selection.col == sel.col && g.selection.row == sel.row &&
                g.selection.prevCol == sel.prevCol && g.selection.prevRow == sel.prevRow)
        << aid.name;
    EXPECT_EQ(g.pad.atSelection, pad.atSelection) << aid.name;
    EXPECT_EQ(g.pad.beforeChange, pad.beforeChange) << aid.name;

    UndoCommand(g);  // back past the pending change as well
    EXPECT_EQ(Show(g.board), Show(start)) << aid.name;
  }
}

TEST_F(AidHistoryTest, SolvedLookingBoardRecordsOnlyAPendingChange) {
  const Solution s = SolvedGrid();
  Board full = EnteredSolution(s);
  for (int i = 0; i < 81; i += 4) full[i] = Coded(s[i]);
  for (const auto& aid : kAids) {
    StartGame(g, full);
    rec.Clear();
    aid.run(g);
    EXPECT_EQ(Show(g.board), Show(full)) << aid.name;
    EXPECT_EQ(Nodes(), 1) << aid.name;
    EXPECT_EQ(rec.calls, Calls{}) << aid.name;

    // The same Board with its last digit entered after the newest node was recorded.
    StartGame(g, BoardOf({{1, 1, Coded(0)}}, full));
    CellAt(g, 1, 1) = full[CellIndex(1, 1)];
    aid.run(g);
    EXPECT_EQ(Nodes(), 2) << aid.name;
    EXPECT_EQ(Show(g.board), Show(full)) << aid.name;
  }
}

TEST_F(AidHistoryTest, SolvedGameKeepsUndoAndRedoOffSoItStaysSolved) {
  const Solution s = SolvedGrid();
  const Board full = EnteredSolution(s);
  for (const auto& aid : kAids) {
    StartGame(g, BoardOf({{2, 3, Coded(0)}}, full));
    HandleBoardTap(g, 2, 3);
    HandlePadTap(g, s[CellIndex(2, 3)] - 1);  // the completing press, not yet recorded
    ASSERT_TRUE(g.solvedFlag) << aid.name;
    rec.Clear();

    aid.run(g);
    EXPECT_EQ(Nodes(), 2) << aid.name;   // the completing press, recorded
    EXPECT_FALSE(rec.undo) << aid.name;  // but nothing can undo it
    EXPECT_FALSE(rec.redo) << aid.name;
    EXPECT_TRUE(g.solvedFlag) << aid.name;
    EXPECT_EQ(Show(g.board), Show(full)) << aid.name;
  }
}

}  // namespace
}  // namespace kw
