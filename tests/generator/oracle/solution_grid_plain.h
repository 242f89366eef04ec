// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// BuildSolutionGrid and RemoveClues step by step, on the Board, one whole-grid transformation and
// one draw at a time: the oracle the game's forms are checked and measured against. Only tests and
// benchmarks link it.
#include <functional>

#include "generator/solution_grid.h"
#include "model/cell.h"

namespace kw {

// Each of these rewrites only the codes of the Board; marks are left alone.
void WriteBaseGrid(Board& board);
void MirrorValues(Board& board);
void ShiftValues(Board& board, int k);
void MirrorLeftRight(Board& board);
void MirrorTopBottom(Board& board);
void RotateHalfTurn(Board& board);
void ReflectAntiDiagonal(Board& board);
void RotateClockwise(Board& board);
void RotateCounterClockwise(Board& board);
void Transpose(Board& board);
void SwapRows(Board& board, int a, int b);
void SwapColumns(Board& board, int a, int b);

// The draws of one round through RandomDraw, one at a time.
ShuffleRound DrawShuffleRound(RandomSource& rs);
void LayShuffledGridPlain(GameState& g);
// The same with raw values a test chose instead of the source's, each call the next.
using NextRaw = std::function<int()>;
ShuffleRound DrawShuffleRound(const NextRaw& next);
void LayShuffledGridPlain(GameState& g, const NextRaw& next);
// Clue removal one draw and one Cell at a time, as RemoveClues describes it.
void RemoveCluesPlain(GameState& g, int target);
void BuildSolutionGridPlain(GameState& g, int target);

}  // namespace kw
