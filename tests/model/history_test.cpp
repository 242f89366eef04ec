// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_state.h"
#include "resources/ids.h"
#include "tests/model/test_support.h"

namespace kw {
namespace {

using test::Recorder;

// Checks how moves are recorded, undone, redone and reset on a GameState whose repaint and button
// requests go to a Recorder. SetUp leaves one node, the empty Board with Cell 4,4 selected, as the
// current and oldest one. The Recorder is attached before the reset so that it hears the buttons
// change, and its log is then emptied, so each test sees only its own calls.
struct HistoryTest : ::testing::Test {
  GameState g;
  Recorder rec;
  void SetUp() override {
    rec.Attach(g);
    ResetHistory(g);
    RecordMove(g, 4, 4);
    rec.calls.clear();
  }
};

TEST(HistoryChangeTest, CellComparisonRules) {
  struct Case {
    const char* name;
    Cell board, node;
    bool differs;
  };
  // Marks not listed stay 0: pencil({0, 0, 1}) lights only the third.
  auto pencil = [](std::initializer_list<uint8_t> m) {
    Cell c{kPencil, {}};
    int k = 0;
    for (uint8_t v : m) c.marks[k++] = v;
    return c;
  };
  // Flags must not count as a change: 15 and 25 are both a 5, entered and flagged, and marks 1 and
  // 2 are both lit.
  const Case cases[] = {
      {"flagged equals entered", Cell{25, {}}, Cell{15, {}}, false},
      {"entered equals flagged", Cell{15, {}}, Cell{25, {}}, false},
      {"given differs from entered", Cell{5, {}}, Cell{15, {}}, true},
      {"empty differs from bare pencil", Cell{0, {}}, pencil({}), true},
      {"bare pencil differs from empty", pencil({}), Cell{0, {}}, true},
      {"flagged mark equals plain mark", pencil({0, 0, 2}), pencil({0, 0, 1}), false},
      {"lost candidate", pencil({0, 0, 1}), pencil({0, 0, 1, 1}), true},
      {"gained candidate", pencil({1, 0, 1}), pencil({0, 0, 1}), true},
      {"other entered digit", Cell{16, {}}, Cell{15, {}}, true},
  };
  // On the first and the last Cell as well, so a comparison that stops short shows.
  for (const Case& c : cases) {
    for (int i : {0, 7, 80}) {
      GameState g;
      // The first record makes node 0; overwriting one Cell in it and on the Board leaves that
      // Cell as the only possible difference.
      RecordMove(g, 0, 0);
      g.history.nodes[0].cells[i] = c.node;
      g.board[i] = c.board;
      EXPECT_EQ(BoardDiffersFromCurrentNode(g), c.differs) << c.name << ", Cell " << i;
    }
  }
}

TEST_F(HistoryTest, UnchangedBoardRecordsNothingAndTouchesNoButton) {
  // The selection differs from the node's 4,4, but only a changed Board makes a node.
  RecordMove(g, 1, 1);
  EXPECT_EQ(g.history.nodes.size(), 1u);
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(HistoryTest, RecordThenUndoRedoRestoresBoardsSelectionsAndButtons) {
  g.board[3].code = 15;
  RecordMove(g, 0, 3);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"undo on", "redo off"}));
  rec.calls.clear();

  Undo(g);
  EXPECT_EQ(g.board[3].code, 0);
  EXPECT_EQ(g.selection.col, 4);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"repaint 0", "redo on", "undo off"}));
  rec.calls.clear();

  Redo(g);
  EXPECT_EQ(g.board[3].code, 15);
  EXPECT_EQ(g.selection.col, 0);
  EXPECT_EQ(g.selection.row, 3);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"repaint 0", "undo on", "redo off"}));
}

TEST_F(HistoryTest, UndoCommandOnNewestNodeRecordsPendingChangeFirst) {
  g.board[10].code = 17;  // pending, not recorded
  // Node 1 is made from the pending 17 before stepping back to node 0, which is why Redo can bring
  // it back.
  UndoCommand(g);
  EXPECT_EQ(g.board[10].code, 0);
  EXPECT_TRUE(rec.redo);
  Redo(g);
  EXPECT_EQ(g.board[10].code, 17);
}

TEST_F(HistoryTest, RecordAfterUndoDiscardsNewerNodes) {
  g.board[1].code = 11;
  RecordMove(g, 0, 1);
  g.board[2].code = 12;
  RecordMove(g, 0, 2);
  Undo(g);
  Undo(g);
  ASSERT_EQ(g.history.current, 0);
  g.board[5].code = 13;
  // Recording at node 0 drops nodes 1 and 2 and appends one, leaving two.
  RecordMove(g, 0, 5);
  EXPECT_EQ(g.history.nodes.size(), 2u);
  EXPECT_FALSE(HasNext(g.history));
  EXPECT_FALSE(rec.redo);
  EXPECT_TRUE(rec.undo);
}

TEST_F(HistoryTest, SnapshotKeepsMarksOnlyForPencilCellsAndRestoreClearsOthers) {
  g.board[0] = Cell{kPencil, {1, 2, 0, 0, 0, 0, 0, 0, 1}};
  RecordMove(g, 0, 0);
  EXPECT_EQ(g.history.nodes.back().cells[0].marks[1], 2);
  // Wiping the live marks ensures that those seen after Redo come from the node.
  g.board[0] = Cell{kPencil, {}};
  Undo(g);
  Redo(g);
  EXPECT_EQ(g.board[0].marks, (PadFlags{1, 2, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(HistoryTest, UndoAtOldestNodeStaysAndDisablesUndo) {
  g.board[0].code = 11;  // pending change is overwritten by the snapshot
  // Unlike UndoCommand, Undo records nothing first, so the 11 is lost.
  Undo(g);
  EXPECT_EQ(g.history.current, 0);
  EXPECT_EQ(g.board[0].code, 0);
  EXPECT_FALSE(rec.undo);
}

TEST_F(HistoryTest, LongGameRegrowsItsHistoryOnlyAFewTimes) {
  // Room for one more node at each record would regrow it at every move, copying every node.
  int regrown = 0;
  for (int k = 0; k < 2000; ++k) {
    // Alternating 11 and 12 changes the Board each time; a repeated digit would add no node.
    g.board[0].code = g.board[0].code == 11 ? 12 : 11;
    const size_t room = g.history.nodes.capacity();
    RecordMove(g, 0, 0);
    regrown += g.history.nodes.capacity() != room;
  }
  ASSERT_EQ(g.history.nodes.size(), 2001u);
  // Doubling from room for one node reaches 2048 in 11 regrowths, enough for 2001 nodes.
  EXPECT_LE(regrown, 12);
}

TEST_F(HistoryTest, ResetDiscardsEverythingAndDisablesBoth) {
  g.board[0].code = 11;
  RecordMove(g, 0, 0);
  ResetHistory(g);
  EXPECT_FALSE(HasCurrent(g.history));
  EXPECT_TRUE(g.history.nodes.empty());
  EXPECT_EQ(rec.calls.back(), "undo off");
  EXPECT_FALSE(rec.redo);
}

}  // namespace
}  // namespace kw
