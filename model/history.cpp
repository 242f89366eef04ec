// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "model/history.h"

#include <algorithm>

#include "model/game_state.h"

namespace kw {

namespace {

bool CellsDiffer(const Cell& b, const Cell& n) {
  if (b.code == kPencil) return n.code != kPencil || LitFlagsDiffer(b.marks, n.marks);
  return Unflagged(b.code) != Unflagged(n.code);
}

void ApplyCurrent(GameState& g) {
  const HistoryNode& node = g.history.nodes[g.history.current];
  for (int i = 0; i < 81; ++i) {
    g.board[i].code = node.cells[i].code;
    g.board[i].marks = node.cells[i].code == kPencil ? node.cells[i].marks : PadFlags{};
  }
  g.selection.col = node.col;
  g.selection.row = node.row;
}

}  // namespace

bool HasCurrent(const History& h) {
  return h.current >= 0;
}
bool HasPrev(const History& h) {
  return h.current > 0;
}
bool HasNext(const History& h) {
  return h.current >= 0 && h.current + 1 < static_cast<int>(h.nodes.size());
}

bool BoardDiffersFromCurrentNode(const GameState& g) {
  const Board& node = g.history.nodes[g.history.current].cells;
  bool differs = false;
  for (int i = 0; i < 81; ++i) differs |= CellsDiffer(g.board[i], node[i]);
  return differs;
}

void RecordMove(GameState& g, int col, int row) {
  History& h = g.history;
  if (HasCurrent(h) && !BoardDiffersFromCurrentNode(g)) return;
  HistoryNode node;
  node.cells = g.board;
  for (Cell& c : node.cells) {
    if (c.code != kPencil) c.marks = {};
  }
  node.col = col;
  node.row = row;
  if (!HasCurrent(h)) {
    h.nodes.clear();
    h.nodes.push_back(node);
    h.current = 0;
    EnableRedo(g.screen, false);
    return;
  }
  // Reserve first: if this throws, the chain and current stay as they were. The room doubles
  // when it runs out, so a long game does not copy its whole history at every move.
  const size_t needed = static_cast<size_t>(h.current) + 2;
  if (h.nodes.capacity() < needed) h.nodes.reserve(std::max(needed, 2 * h.nodes.capacity()));
  h.nodes.resize(h.current + 1);  // discards every node newer than current
  h.nodes.push_back(node);
  h.current += 1;
  EnableUndo(g.screen, true);
  EnableRedo(g.screen, false);
}

void Undo(GameState& g) {
  History& h = g.history;
  if (HasPrev(h)) {
    h.current -= 1;
  } else {
    EnableUndo(g.screen, false);
  }
  ApplyCurrent(g);
  RequestRepaint(g.screen, kRepaintFull);
  EnableRedo(g.screen, true);
  if (!HasPrev(h)) EnableUndo(g.screen, false);
}

void Redo(GameState& g) {
  History& h = g.history;
  if (HasNext(h)) h.current += 1;
  ApplyCurrent(g);
  RequestRepaint(g.screen, kRepaintFull);
  EnableUndo(g.screen, true);
  if (!HasNext(h)) EnableRedo(g.screen, false);
}

void ResetHistory(GameState& g) {
  // Swapping with an empty vector gives the memory back, not just the nodes.
  std::vector<HistoryNode>().swap(g.history.nodes);
  g.history.current = -1;
  EnableRedo(g.screen, false);
  EnableUndo(g.screen, false);
}

void UndoCommand(GameState& g) {
  if (!HasNext(g.history)) RecordMove(g, g.selection.col, g.selection.row);
  Undo(g);
}

}  // namespace kw
