// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "aids/reveal.h"

#include "aids/aid_step.h"

namespace kw {

void RevealSolution(GameState& g) {
  for (int i = 0; i < 81; ++i) {
    if (!IsGiven(g.board[i].code)) SetCode(g.board[i], EnteredCode(g.solution[i]));
  }
  RecordAidStep(g);
}

}  // namespace kw
