#include "generator/clues.h"

#include <algorithm>

#include "generator/random.h"
#include "model/game_state.h"

namespace kw {

void RemoveClues(GameState& g, int target) {
  CellAt(g, 4, 4).code = kEmpty;
  int filled = 0;
  for (const Cell& cell : g.board) filled += cell.code != kEmpty;

  while (filled > target) {
    // First draw the row, then the column; the draw of 9 (raw value 32767 only) counts as 8.
    const int r = std::min(RandomDraw(g.random, 9.0), 8);
    const int c = std::min(RandomDraw(g.random, 9.0), 8);
    Cell& picked = CellAt(g, c, r);
    if (picked.code == kEmpty) continue;
    picked.code = kEmpty;
    if (--filled == target) return;

    NextRandom(g.random);  // taken and not used
    // The images under the symmetries of the square, the half turn left out.
    const int partners[6][2] = {{8 - c, r}, {c, 8 - r}, {8 - r, 8 - c},
                                {8 - r, c}, {r, 8 - c}, {r, c}};
    for (const auto& p : partners) {
      // Drawn whether or not the partner is still filled.
      const int d = RandomDraw(g.random, 10.0);
      Cell& partner = CellAt(g, p[0], p[1]);
      if (partner.code == kEmpty || d == 0) continue;
      partner.code = kEmpty;
      if (--filled == target) return;
    }
  }
}

}  // namespace kw
