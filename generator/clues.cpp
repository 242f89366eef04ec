#include "generator/clues.h"

#include <algorithm>

#include "generator/draws.h"
#include "model/game_state.h"

namespace kw {
namespace {

template <typename Draws>
void Thin(Board& board, int target, Draws& draws) {
  board[CellIndex(4, 4)].code = kEmpty;
  int filled = 0;
  for (const Cell& cell : board) filled += cell.code != kEmpty;

  while (filled > target) {
    // First draw the row, then the column; the draw of 9 (raw value 32767 only) counts as 8.
    const int r = std::min(DrawNine(draws.Next()), 8);
    const int c = std::min(DrawNine(draws.Next()), 8);
    uint8_t& picked = board[CellIndex(c, r)].code;
    if (picked == kEmpty) continue;
    picked = kEmpty;
    if (--filled == target) return;

    draws.Next();  // taken and not used
    // The images under the symmetries of the square, the half turn left out.
    const int partners[6] = {CellIndex(8 - c, r), CellIndex(c, 8 - r), CellIndex(8 - r, 8 - c),
                             CellIndex(8 - r, c), CellIndex(r, 8 - c), CellIndex(r, c)};
    for (const int p : partners) {
      // Drawn whether or not the partner is still filled. Whether it is emptied is random, so
      // it is computed rather than branched on.
      const bool emptied = DrawTen(draws.Next()) != 0;
      uint8_t& partner = board[p].code;
      const bool take = emptied & (partner != kEmpty);
      partner = take ? kEmpty : partner;
      filled -= take;
      if (filled == target) return;
    }
  }
}

}  // namespace

void RemoveClues(GameState& g, int target) {
  if (g.random.script) {
    SourceDraws draws{g.random};
    Thin(g.board, target, draws);
    return;
  }
  StateDraws draws{g.random.state};
  Thin(g.board, target, draws);
  g.random.state = draws.state;
}

}  // namespace kw
