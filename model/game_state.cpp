#include "model/game_state.h"

namespace kw {

void ClearBoard(GameState& g) { g.board = Board{}; }

PadFlags PadFlagsOf(const Cell& cell) {
  PadFlags flags{};
  if (cell.code == kPencil) return cell.marks;
  if (IsEntered(cell.code) || IsFlagged(cell.code)) flags[DigitOf(cell.code) - 1] = 1;
  return flags;
}

void ResetPadMarks(GameState& g) {
  g.pad.beforeChange = {};
  g.pad.atSelection = PadFlagsOf(SelectedCell(g));
}

}  // namespace kw
