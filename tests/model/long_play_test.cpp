// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Long play: a fixed-seed random walk through everything a player can do (presses anywhere on
// the window, the aids, duplicate marking on and off, undo and redo, new games, saving and
// loading), checking after every step what must always hold of the Board, the History and the
// undo and redo buttons, and now and then walking the whole History back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "aids/duplicates.h"
#include "aids/possible_values.h"
#include "aids/reveal.h"
#include "generator/new_game.h"
#include "model/game_state.h"
#include "model/history.h"
#include "model/random.h"
#include "model/stylus.h"
#include "storage/saved_game.h"
#include "tests/model/test_support.h"
#include "ui/press.h"

namespace kw {
namespace {

using namespace test;

constexpr int kSteps = 5000;
constexpr int kWalkEvery = 200;   // steps between two walks over the whole History
constexpr int kMaxNewGames = 40;  // a new game costs milliseconds; the rest is cheap
constexpr int kClueCounts[] = {48, 42, 36, 30};
constexpr uint32_t kActionSeed = 20240611;
constexpr uint32_t kGameSeed = 4711;

enum class Act {
  kPressAnywhere,
  kPressBoard,
  kPressPad,
  kPressRightDigit,
  kFill,
  kReveal,
  kToggleDuplicates,
  kUndo,
  kRedo,
  kNewGame,
  kSaveLoad,
};

const struct {
  Act act;
  int weight;
  const char* name;
} kActs[] = {
    {Act::kPressAnywhere, 24, "press anywhere"},
    {Act::kPressBoard, 18, "press on the board"},
    {Act::kPressPad, 20, "press on the pad"},
    {Act::kPressRightDigit, 5, "press the right digit"},
    {Act::kFill, 3, "insert possible values"},
    {Act::kReveal, 2, "show solution"},
    {Act::kToggleDuplicates, 3, "toggle duplicate marking"},
    {Act::kUndo, 8, "undo"},
    {Act::kRedo, 6, "redo"},
    {Act::kNewGame, 1, "new game"},
    {Act::kSaveLoad, 1, "save and load"},
};

bool Lit(const Cell& c, int key) {
  return PadFlagsOf(c)[key] != 0;
}
bool InBoardRange(int v) {
  return v >= 0 && v <= 8;
}
// Only on and off count when the stylus handler compares pad flags.
bool LitKeysDiffer(const PadFlags& a, const PadFlags& b) {
  for (int k = 0; k < 9; ++k) {
    if ((a[k] == 0) != (b[k] == 0)) return true;
  }
  return false;
}
uint8_t GivenCode(const Cell& c) {
  return IsGiven(c.code) ? c.code : 0;
}

// A Cell as the Board may hold it: codes 0..19 or 21..29, marks 0..2 and only on pencil cells.
std::string CellFault(const Cell& c) {
  if (c.code == 20 || c.code > 29) return "code " + std::to_string(c.code);
  for (uint8_t m : c.marks) {
    if (m > 2) return "mark " + std::to_string(m) + " in " + Show(c);
    if (m != 0 && c.code != kPencil) return "marks on " + Show(c);
  }
  return "";
}

// Where a press lands by the on-screen bands: a board Cell, a pad key, or nowhere.
struct Hit {
  enum Kind { kNowhere, kBoard, kPad } kind = kNowhere;
  int col = 0, row = 0;  // col is the key for the pad
};
int BandOf(int v, bool horizontal) {
  for (const ScreenBand& b : kScreenBands) {
    if (v >= (horizontal ? b.xLo : b.yLo) && v <= (horizontal ? b.xHi : b.yHi)) return b.index;
  }
  return -1;
}
Hit HitAt(int x, int y) {
  const int col = BandOf(x, true);
  const int row = BandOf(y, false);
  if (col < 0) return {};
  if (row >= 0) return {Hit::kBoard, col, row};
  if (y >= kPadTop && y <= kPadBottom) return {Hit::kPad, col, 0};
  return {};
}

// Everything but the History that a step may or may not change.
struct Snapshot {
  Board board;
  Solution solution;
  Selection selection;
  PadMarks pad;
  GameClock clock;
  int32_t solvedFlag;
};

struct LongPlay : GameTest {
  std::mt19937 rng{kActionSeed};
  GameState scratch;  // runs the rules on copies
  std::vector<int> edgeXs, edgeYs;

  // What the checks carry from step to step.
  std::array<uint8_t, 81> givens{};  // the given digits of the game in play, 0 elsewhere
  std::vector<HistoryNode> seen;     // the chain as the previous step left it
  int seenCurrent = -1;
  bool buttonsHeldOff = false;  // completion disabled both buttons, no node recorded since
  bool resetThisStep = false;   // a new or loaded game replaced the History

  // What the walk went through.
  int newGames = 0, loads = 0, solvedGames = 0, undos = 0, redos = 0, walks = 0;
  int frozenPresses = 0, longestChain = 0;

  LongPlay() {
    // The painter: while duplicate marking is on, every repaint recomputes the flags first.
    auto draw = g.screen.repaint;
    g.screen.repaint = [this, draw](RepaintMode mode) {
      if (g.settings.doubleValuesFlag == 1) MarkDuplicates(g);
      draw(mode);
    };
    // Presses on and either side of every band edge, the pad's rows and the window's corners.
    edgeXs = {0, 9, 231, 239};
    edgeYs = {0, 2, 224, 245, kPadTop, kPadBottom, kPadBottom + 1};
    for (const ScreenBand& b : kScreenBands) {
      edgeXs.insert(edgeXs.end(), {b.xLo, b.xHi});
      edgeYs.insert(edgeYs.end(), {b.yLo, b.yHi});
    }
  }

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  int PickFrom(const std::vector<int>& v) { return v[Uniform(0, static_cast<int>(v.size()) - 1)]; }
  int XInBand(int k) { return Uniform(kScreenBands[k].xLo, kScreenBands[k].xHi); }

  Snapshot Take() const { return {g.board, g.solution, g.selection, g.pad, g.clock, g.solvedFlag}; }
  Board Plain(const Board& b) {
    scratch.board = b;
    ClearDuplicateFlags(scratch);
    return scratch.board;
  }
  // The Board as the screen leaves it right after it has been put in place.
  Board Repainted(const Board& b) {
    scratch.board = b;
    if (g.settings.doubleValuesFlag == 1) MarkDuplicates(scratch);
    return scratch.board;
  }
  bool Pending() const { return BoardDiffersFromCurrentNode(g); }
  bool ChainUntouched() const {
    const History& h = g.history;
    return h.current == seenCurrent && h.nodes.size() == seen.size() &&
           std::equal(seen.begin(), seen.end(), h.nodes.begin());
  }
  bool AllRight() const {
    for (int i = 0; i < 81; ++i) {
      const uint8_t code = g.board[i].code;
      if (!(IsGiven(code) || IsEntered(code)) || DigitOf(code) != g.solution[i]) return false;
    }
    return true;
  }
  // The change test between two snapshots, by the rule itself.
  bool NodesDiffer(const HistoryNode& older, const HistoryNode& newer) {
    scratch.history.nodes = {older};
    scratch.history.current = 0;
    scratch.board = newer.cells;
    return BoardDiffersFromCurrentNode(scratch);
  }

  // ---- the steps ----

  void StartUp() {
    SeedRandom(g.random, kGameSeed);
    g.settings.clueCount = 42;
    NewGame(g);
    ResetPadMarks(g);
    RecordMove(g, g.selection.col, g.selection.row);
    RequestRepaint(g.screen, kRepaintFull);
    ++newGames;
    AfterReset();
  }

  void AfterReset() {
    resetThisStep = true;
    buttonsHeldOff = false;
    for (int i = 0; i < 81; ++i) givens[i] = GivenCode(g.board[i]);
    // A whole solution, and the givens are its digits.
    for (int i = 0; i < 81; ++i) {
      ASSERT_TRUE(g.solution[i] >= 1 && g.solution[i] <= 9) << "solution digit at " << i;
      if (IsGiven(g.board[i].code)) {
        EXPECT_EQ(g.board[i].code, g.solution[i]) << "given at " << i;
      }
    }
    for (int unit = 0; unit < 27; ++unit) {
      int digits = 0;
      for (int k = 0; k < 9; ++k) {
        const int col = unit < 9 ? k : unit < 18 ? unit - 9 : 3 * ((unit - 18) % 3) + k % 3;
        const int row = unit < 9 ? unit : unit < 18 ? k : 3 * ((unit - 18) / 3) + k / 3;
        digits |= 1 << g.solution[CellIndex(col, row)];
      }
      EXPECT_EQ(digits, 0x3FE) << "solution unit " << unit;
    }
    EXPECT_EQ(g.solvedFlag, 0);
    EXPECT_EQ(g.history.nodes.size(), 1u);
    EXPECT_EQ(g.history.current, 0);
    EXPECT_FALSE(Pending()) << "the new game is its first node";
  }

  void Press(int x, int y) {
    const Hit hit = HitAt(x, y);
    const Snapshot before = Take();
    const int selected = CellIndex(before.selection.col, before.selection.row);
    const bool leftCellLit =
        LitKeysDiffer(PadFlagsOf(before.board[selected]), before.pad.atSelection);
    HandleStylusDown(g, static_cast<uint16_t>(x), static_cast<uint16_t>(y));

    const bool ignored =
        before.solvedFlag == 1 || hit.kind == Hit::kNowhere ||
        (hit.kind == Hit::kBoard && IsGiven(before.board[CellIndex(hit.col, hit.row)].code)) ||
        (hit.kind == Hit::kPad && IsGiven(before.board[selected].code));
    if (before.solvedFlag == 1) ++frozenPresses;
    if (ignored) {
      ExpectUnchanged(before, "an ignored press");
      EXPECT_TRUE(rec.calls.empty()) << (rec.calls.empty() ? "" : rec.calls.front());
      return;
    }
    if (hit.kind == Hit::kBoard) {
      EXPECT_EQ(Show(Plain(g.board)), Show(Plain(before.board))) << "a board press";
      EXPECT_EQ(g.selection.col, hit.col);
      EXPECT_EQ(g.selection.row, hit.row);
      EXPECT_EQ(g.selection.prevCol, before.selection.col);
      EXPECT_EQ(g.selection.prevRow, before.selection.row);
      EXPECT_EQ(g.pad.beforeChange, PadFlagsOf(before.board[selected]));
      if (hit.col == before.selection.col && hit.row == before.selection.row) {
        EXPECT_TRUE(rec.calls.empty()) << "a press on the selected Cell asks for nothing";
        EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);
        EXPECT_TRUE(ChainUntouched());
        return;
      }
      EXPECT_EQ(g.pad.atSelection, PadFlagsOf(SelectedCell(g))) << "the lit keys on arrival";
      if (leftCellLit) {
        EXPECT_FALSE(Pending()) << "leaving a Cell whose lit keys changed records the Board";
        if (!ChainUntouched()) ExpectRecordedAt(before.selection.col, before.selection.row);
      } else {
        EXPECT_TRUE(ChainUntouched()) << "leaving a Cell with the same lit keys records nothing";
      }
      return;
    }
    PadPressed(before, selected, hit.col);
  }
  void PadPressed(const Snapshot& before, int selected, int key) {
    // Exactly the pressed key's light changes on the selected Cell, and no other Cell changes.
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(Lit(g.board[selected], k), Lit(before.board[selected], k) != (k == key))
          << "key " << k << " after pressing " << key << ": " << Show(before.board[selected])
          << " became " << Show(g.board[selected]);
    }
    Board others = Plain(g.board), othersBefore = Plain(before.board);
    others[selected] = othersBefore[selected] = Cell{};
    EXPECT_EQ(Show(others), Show(othersBefore)) << "the pad changed another Cell";
    EXPECT_TRUE(ChainUntouched()) << "the pad never records";
    EXPECT_EQ(g.pad.beforeChange, PadFlagsOf(before.board[selected]));
    EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);

    // Solved exactly when the press left every Cell right.
    EXPECT_EQ(g.solvedFlag == 1, AllRight());
    if (g.solvedFlag == 0) {
      EXPECT_TRUE(g.selection == before.selection);
      return;
    }
    ++solvedGames;
    EXPECT_TRUE((g.selection == Selection{4, 4, 4, 4}));
    EXPECT_FALSE(rec.undo);
    EXPECT_FALSE(rec.redo);
    const auto count = [this](int mode) {
      return std::count_if(rec.repaints.begin(), rec.repaints.end(),
                           [mode](const Recorder::Repaint& r) { return r.mode == mode; });
    };
    EXPECT_EQ(count(kRepaintFinishStart), 1);
    EXPECT_EQ(count(kRepaintSelection), 193);
    ASSERT_FALSE(rec.repaints.empty());
    EXPECT_EQ(rec.repaints.back().mode, kRepaintSolvedBanner);
    buttonsHeldOff = true;
  }

  void ExpectUnchanged(const Snapshot& before, const char* what) {
    EXPECT_EQ(Show(g.board), Show(before.board)) << what;
    EXPECT_TRUE(g.solution == before.solution) << what;
    EXPECT_TRUE(g.selection == before.selection) << what;
    EXPECT_EQ(g.pad.atSelection, before.pad.atSelection) << what;
    EXPECT_EQ(g.pad.beforeChange, before.pad.beforeChange) << what;
    EXPECT_EQ(g.solvedFlag, before.solvedFlag) << what;
    EXPECT_TRUE(g.clock == before.clock) << what;
    EXPECT_TRUE(ChainUntouched()) << what;
  }

  // The Board and selection are the node's, as the repaint that follows leaves them.
  void ExpectAtCurrentNode(const Snapshot& before) {
    const HistoryNode& node = g.history.nodes[g.history.current];
    EXPECT_EQ(Show(g.board), Show(Repainted(node.cells)));
    EXPECT_EQ(g.selection.col, node.col);
    EXPECT_EQ(g.selection.row, node.row);
    EXPECT_EQ(g.selection.prevCol, before.selection.prevCol);
    EXPECT_EQ(g.selection.prevRow, before.selection.prevRow);
    EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);
    EXPECT_EQ(g.pad.beforeChange, before.pad.beforeChange);
  }

  void PressUndo() {
    ASSERT_TRUE(rec.undo) << "undo pressed while its button is off";
    const Snapshot before = Take();
    const int was = g.history.current;
    const bool records = !HasNext(g.history) && Pending();
    std::optional<HistoryNode> recorded;
    if (records) {
      recorded = HistoryNode{g.board, g.selection.col, g.selection.row};
      for (Cell& c : recorded->cells) {
        if (c.code != kPencil) c.marks = {};
      }
    }
    UndoCommand(g);
    ++undos;
    // On the newest node a pending change is recorded first, so undo lands on the node it left.
    EXPECT_EQ(g.history.current, records ? was : was - 1);
    if (recorded) {
      ASSERT_EQ(g.history.nodes.size(), static_cast<size_t>(was) + 2);
      EXPECT_TRUE(g.history.nodes.back() == *recorded) << "the pending change as it stood";
    }
    ExpectAtCurrentNode(before);
    EXPECT_TRUE(rec.redo);
  }

  void PressRedo() {
    ASSERT_TRUE(rec.redo) << "redo pressed while its button is off";
    const Snapshot before = Take();
    const int was = g.history.current;
    Redo(g);
    ++redos;
    EXPECT_EQ(g.history.current, was + 1);
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), g.history.nodes.begin()));
    ExpectAtCurrentNode(before);
    EXPECT_TRUE(rec.undo);
  }

  void Fill() {
    const Snapshot before = Take();
    FillPossibleValues(g);
    RequestRepaint(g.screen, kRepaintFull);
    for (int i = 0; i < 81; ++i) {
      const uint8_t was = before.board[i].code;
      const Cell& now = g.board[i];
      if (was != kEmpty && was != kPencil) {
        EXPECT_EQ(Show(Plain(g.board)[i]), Show(Plain(before.board)[i])) << "a filled Cell " << i;
      } else if (now.code == kPencil) {
        EXPECT_GE(9 - std::count(now.marks.begin(), now.marks.end(), 0), 2)
            << "a single possible value is entered, not marked: " << Show(now);
      }
    }
    AfterAid(before);
  }

  void Reveal() {
    const Snapshot before = Take();
    RevealSolution(g);
    RequestRepaint(g.screen, kRepaintFull);
    EXPECT_TRUE(AllRight()) << Show(g.board);
    AfterAid(before);
  }

  // A node was just recorded: the newest and current one, the Board as it is apart from flags,
  // with the given selection.
  void ExpectRecordedAt(int col, int row) {
    const History& h = g.history;
    ASSERT_EQ(h.current + 1, static_cast<int>(h.nodes.size()));
    EXPECT_EQ(Show(Plain(h.nodes.back().cells)), Show(Plain(g.board)));
    EXPECT_EQ(h.nodes.back().col, col);
    EXPECT_EQ(h.nodes.back().row, row);
  }

  void AfterAid(const Snapshot& before) {
    EXPECT_FALSE(Pending()) << "an aid records what it did";
    if (!ChainUntouched()) ExpectRecordedAt(g.selection.col, g.selection.row);
    EXPECT_TRUE(g.selection == before.selection);
    EXPECT_EQ(g.solvedFlag, before.solvedFlag) << "aids do not end the game";
  }

  void ToggleDuplicates() {
    const Snapshot before = Take();
    const bool pending = Pending();
    const bool on = g.settings.doubleValuesFlag == 1;
    g.settings.doubleValuesFlag = on ? 0 : 1;
    if (on) ClearDuplicateFlags(g);
    RequestRepaint(g.screen, kRepaintFull);
    EXPECT_EQ(Show(Plain(g.board)), Show(Plain(before.board)));
    if (on) {
      EXPECT_EQ(Show(g.board), Show(Plain(before.board))) << "no flag is left";
    }
    EXPECT_EQ(Pending(), pending) << "flags are no change";
    EXPECT_TRUE(ChainUntouched());
  }

  void StartNewGame() {
    const Snapshot before = Take();
    g.settings.clueCount = kClueCounts[Uniform(0, 3)];
    NewGame(g);
    RequestRepaint(g.screen, kRepaintClearBanner);
    RequestRepaint(g.screen, kRepaintFull);
    ++newGames;
    int clues = 0;
    for (const Cell& c : g.board) clues += IsGiven(c.code) ? 1 : 0;
    EXPECT_EQ(clues, g.settings.clueCount);
    EXPECT_EQ(g.selection.col, 4);
    EXPECT_EQ(g.selection.row, 4);
    EXPECT_EQ(g.selection.prevCol, before.selection.prevCol);
    EXPECT_EQ(g.selection.prevRow, before.selection.prevRow);
    EXPECT_EQ(SelectedCell(g).code, kEmpty);
    EXPECT_EQ(g.clock.hours + g.clock.minutes + g.clock.seconds, 0);
    EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);
    EXPECT_FALSE(rec.undo);
    EXPECT_FALSE(rec.redo);
    AfterReset();
  }

  void SaveAndLoad() {
    const Snapshot before = Take();
    const std::string text = WriteSavedGame(g);
    const std::optional<SavedGame> saved = ReadSavedGame(text);
    ASSERT_TRUE(saved.has_value()) << text;
    // The file keeps everything but the duplicate flags.
    EXPECT_EQ(Show(saved->board), Show(Plain(before.board)));
    EXPECT_TRUE(saved->solution == before.solution);
    EXPECT_EQ(saved->col, before.selection.col);
    EXPECT_EQ(saved->row, before.selection.row);

    ApplySavedGame(g, *saved);
    RequestRepaint(g.screen, kRepaintClearBanner);
    RequestRepaint(g.screen, kRepaintFull);
    ++loads;
    EXPECT_EQ(Show(Plain(g.board)), Show(saved->board));
    EXPECT_TRUE(g.solution == saved->solution);
    EXPECT_TRUE((g.selection == Selection{saved->col, saved->row, saved->col, saved->row}));
    EXPECT_EQ(g.pad.atSelection, before.pad.atSelection);
    EXPECT_EQ(g.pad.beforeChange, before.pad.beforeChange);
    EXPECT_FALSE(rec.undo);
    EXPECT_FALSE(rec.redo);
    EXPECT_EQ(WriteSavedGame(g), text) << "written again, the same file";
    AfterReset();
  }

  // ---- after every step ----

  void CheckInvariants(const Snapshot& before, Act act) {
    const History& h = g.history;
    for (int i = 0; i < 81; ++i) {
      EXPECT_EQ(CellFault(g.board[i]), "") << "Cell " << i;
      EXPECT_EQ(GivenCode(g.board[i]), givens[i]) << "given digits never change, Cell " << i;
      EXPECT_TRUE(g.solution[i] >= 1 && g.solution[i] <= 9) << "solution at " << i;
    }
    const Selection& s = g.selection;
    EXPECT_TRUE(InBoardRange(s.col) && InBoardRange(s.row) && InBoardRange(s.prevCol) &&
                InBoardRange(s.prevRow))
        << s.col << "," << s.row << " / " << s.prevCol << "," << s.prevRow;
    if (!resetThisStep) {
      // Only a pad press ends a game, only a new or loaded one starts it again.
      const bool pad =
          act == Act::kPressAnywhere || act == Act::kPressPad || act == Act::kPressRightDigit;
      if (!pad || before.solvedFlag == 1) {
        EXPECT_EQ(g.solvedFlag, before.solvedFlag);
      }
      EXPECT_TRUE(g.clock == before.clock);
    }

    // The chain: current on it; the nodes up to the previous current never change; a step adds
    // at most one node, right after that current, dropping the newer ones.
    ASSERT_TRUE(h.current >= 0 && h.current < static_cast<int>(h.nodes.size())) << h.current;
    size_t firstNew = 0;  // nodes from here on are new
    bool recorded = resetThisStep;
    if (!resetThisStep) {
      ASSERT_LT(seenCurrent, static_cast<int>(h.nodes.size()));
      EXPECT_TRUE(std::equal(seen.begin(), seen.begin() + seenCurrent + 1, h.nodes.begin()))
          << "a node at or before current changed";
      firstNew = seenCurrent + 1;
      while (firstNew < h.nodes.size() && firstNew < seen.size() &&
             h.nodes[firstNew] == seen[firstNew]) {
        ++firstNew;
      }
      // A record can bring back a dropped node as it was; current moving tells it then.
      const bool moves = act == Act::kUndo || act == Act::kRedo;
      recorded = h.nodes.size() != seen.size() || firstNew < h.nodes.size() ||
                 (!moves && h.current != seenCurrent);
      if (recorded) {
        firstNew = seenCurrent + 1;
        EXPECT_EQ(h.nodes.size(), firstNew + 1) << "one node added, after the previous current";
      }
    }
    for (size_t i = firstNew; i < h.nodes.size(); ++i) {
      const HistoryNode& node = h.nodes[i];
      EXPECT_TRUE(InBoardRange(node.col) && InBoardRange(node.row)) << "node " << i;
      for (int c = 0; c < 81; ++c) {
        EXPECT_EQ(CellFault(node.cells[c]), "") << "node " << i << " Cell " << c;
        EXPECT_EQ(GivenCode(node.cells[c]), givens[c]) << "node " << i << " Cell " << c;
      }
      if (i > 0) {
        EXPECT_TRUE(NodesDiffer(h.nodes[i - 1], node)) << "nodes " << i - 1 << ", " << i;
      }
    }

    // The buttons: undo on exactly when there is an older node, redo exactly when there is a
    // newer one; completion turns both off until the next game (an aid on a solved game is
    // recorded, and they stay off).
    if (recorded && !resetThisStep && g.solvedFlag == 0) buttonsHeldOff = false;
    if (buttonsHeldOff) {
      EXPECT_FALSE(rec.undo) << "after completion";
      EXPECT_FALSE(rec.redo) << "after completion";
    } else {
      EXPECT_EQ(rec.undo, HasPrev(h)) << "undo button, current " << h.current;
      EXPECT_EQ(rec.redo, HasNext(h))
          << "redo button, current " << h.current << " of " << h.nodes.size();
    }

    // While duplicate marking is on the screen has just recomputed the flags.
    if (g.settings.doubleValuesFlag == 1) {
      EXPECT_EQ(Show(Repainted(g.board)), Show(g.board));
    }

    // Carry the chain to the next step; only its tail can have changed.
    if (resetThisStep) {
      seen = h.nodes;
    } else {
      seen.resize(h.nodes.size());
      std::copy(h.nodes.begin() + firstNew, h.nodes.end(), seen.begin() + firstNew);
    }
    seenCurrent = h.current;
    resetThisStep = false;
    longestChain = std::max(longestChain, static_cast<int>(h.nodes.size()));
  }

  // One action, re-drawn when the one drawn is not on offer (a button that is off, no new game
  // left).
  Act Draw() {
    // A player who has finished soon starts another game or loads one.
    if (g.solvedFlag == 1 && Uniform(0, 7) == 0) {
      return newGames < kMaxNewGames && Uniform(0, 1) ? Act::kNewGame : Act::kSaveLoad;
    }
    int total = 0;
    for (const auto& a : kActs) total += a.weight;
    for (;;) {
      int roll = Uniform(0, total - 1);
      const auto* a = std::begin(kActs);
      while (roll >= a->weight) roll -= (a++)->weight;
      if (a->act == Act::kUndo && !rec.undo) continue;
      if (a->act == Act::kRedo && !rec.redo) continue;
      if (a->act == Act::kNewGame && newGames >= kMaxNewGames) continue;
      return a->act;
    }
  }
  static const char* NameOf(Act act) {
    for (const auto& a : kActs) {
      if (a.act == act) return a.name;
    }
    return "?";
  }

  void Run(Act act) {
    const Snapshot before = Take();
    rec.Clear();
    switch (act) {
      case Act::kPressAnywhere: {
        const int x = Uniform(0, 1) ? PickFrom(edgeXs) : Uniform(0, 239);
        const int y = Uniform(0, 1) ? PickFrom(edgeYs) : Uniform(0, 267);
        Press(x, y);
        break;
      }
      case Act::kPressBoard:
        Press(XInBand(Uniform(0, 8)), Uniform(kScreenBands[0].yLo, kScreenBands[8].yHi));
        break;
      case Act::kPressPad:
        Press(Uniform(0, 1) ? PickFrom(edgeXs) : XInBand(Uniform(0, 8)),
              Uniform(kPadTop, kPadBottom));
        break;
      case Act::kPressRightDigit:
        Press(XInBand(g.solution[CellIndex(g.selection.col, g.selection.row)] - 1),
              Uniform(kPadTop, kPadBottom));
        break;
      case Act::kFill:
        Fill();
        break;
      case Act::kReveal:
        Reveal();
        break;
      case Act::kToggleDuplicates:
        ToggleDuplicates();
        break;
      case Act::kUndo:
        PressUndo();
        break;
      case Act::kRedo:
        PressRedo();
        break;
      case Act::kNewGame:
        StartNewGame();
        break;
      case Act::kSaveLoad:
        SaveAndLoad();
        break;
    }
    CheckInvariants(before, act);
  }

  // Undo to the oldest node and redo to the newest, each press giving back the node's Board and
  // selection as copied beforehand, then undo back to where the walk began.
  void WalkHistory() {
    SCOPED_TRACE("walking the History");
    ++walks;
    std::vector<HistoryNode> chain = g.history.nodes;
    int home = g.history.current;
    for (size_t i = 1; i < chain.size(); ++i) {
      EXPECT_TRUE(NodesDiffer(chain[i - 1], chain[i])) << "nodes " << i - 1 << ", " << i;
    }
    // Undo on the newest node records a pending change first: that node joins the walk.
    if (rec.undo && !HasNext(g.history) && Pending()) {
      chain.push_back({g.board, g.selection.col, g.selection.row});
      for (Cell& c : chain.back().cells) {
        if (c.code != kPencil) c.marks = {};
      }
      ++home;
    }
    const auto expectAt = [&](int index) {
      ASSERT_EQ(g.history.current, index);
      ASSERT_EQ(g.history.nodes.size(), chain.size());
      for (size_t i = 0; i < chain.size(); ++i) {
        ASSERT_TRUE(g.history.nodes[i] == chain[i]) << "node " << i << " changed";
      }
      EXPECT_EQ(Show(g.board), Show(Repainted(chain[index].cells))) << "node " << index;
      EXPECT_EQ(g.selection.col, chain[index].col) << "node " << index;
      EXPECT_EQ(g.selection.row, chain[index].row) << "node " << index;
    };
    const int newest = static_cast<int>(chain.size()) - 1;
    for (int want = home - 1; want >= 0 && !HasFailure(); --want) {
      Run(Act::kUndo);
      expectAt(want);
    }
    EXPECT_FALSE(rec.undo) << "at the oldest node";
    for (int want = 1; want <= newest && !HasFailure(); ++want) {
      Run(Act::kRedo);
      expectAt(want);
    }
    EXPECT_FALSE(rec.redo) << "at the newest node";
    for (int want = newest - 1; want >= home && !HasFailure(); --want) {
      Run(Act::kUndo);
      expectAt(want);
    }
  }
};

TEST_F(LongPlay, RandomPlayKeepsBoardHistoryAndButtonsConsistent) {
  StartUp();
  ASSERT_FALSE(HasFailure());
  CheckInvariants(Take(), Act::kNewGame);
  bool walkDue = false;
  const auto walkWhenOffered = [&] {
    // While completion holds both buttons off the player cannot walk the History.
    if (walkDue && !buttonsHeldOff) {
      WalkHistory();
      walkDue = false;
    }
  };
  for (int step = 1; step <= kSteps && !HasFailure(); ++step) {
    const Act act = Draw();
    SCOPED_TRACE("step " + std::to_string(step) + ": " + NameOf(act));
    Run(act);
    if (step % kWalkEvery == 0) walkDue = true;
    walkWhenOffered();
  }
  // Play on until the buttons are offered again, then the last walk.
  walkDue = true;
  for (int extra = 1; buttonsHeldOff && extra <= 1000 && !HasFailure(); ++extra) {
    const Act act = Draw();
    SCOPED_TRACE("extra step " + std::to_string(extra) + ": " + NameOf(act));
    Run(act);
  }
  ASSERT_FALSE(HasFailure());
  walkWhenOffered();
  EXPECT_FALSE(walkDue);

  // The walk went through every kind of moment, not just the easy ones.
  EXPECT_GT(solvedGames, 2);
  EXPECT_GT(frozenPresses, 20);
  EXPECT_GE(newGames, 10);
  EXPECT_GT(loads, 20);
  EXPECT_GT(undos, 100);
  EXPECT_GT(redos, 50);
  EXPECT_GE(walks, kSteps / kWalkEvery);
  EXPECT_GE(longestChain, 15);
}

}  // namespace
}  // namespace kw
