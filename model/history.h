// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Undo and redo over whole-Board snapshots. The chain is held oldest to newest in a vector, so the
// links both ways are the neighbouring indices and discarding newer nodes is one truncation.
#include <cstdint>
#include <vector>

#include "model/cell.h"

namespace kw {

struct GameState;

struct HistoryNode {
  Board cells;  // marks kept only for pencil cells, flagged codes kept as they were
  int32_t col = 0;
  int32_t row = 0;
  bool operator==(const HistoryNode&) const = default;
};

struct History {
  std::vector<HistoryNode> nodes;
  int current = -1;  // index into nodes, -1 when there is no current node
};

bool HasCurrent(const History& h);
bool HasPrev(const History& h);
bool HasNext(const History& h);

bool BoardDiffersFromCurrentNode(const GameState& g);
void RecordMove(GameState& g, int col, int row);
void Undo(GameState& g);
void Redo(GameState& g);
void ResetHistory(GameState& g);
// The undo button command: records a pending change first when on the newest node.
void UndoCommand(GameState& g);

}  // namespace kw
