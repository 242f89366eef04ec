#include "resources/strings.h"

#include <array>

namespace kw {

namespace {

struct Pair {
  std::string german, english;
};

const Pair& PairOf(Text id) {
  static const std::array<Pair, 14> table = {{
      {"Kwadratorium", "Kwadratorium"},
      {"SUDOKU", "SUDOKU"},
      {"Neu", "New"},
      {"Extras", "Extras"},
      {"Kwadratorium unterstützt nur VGA (640*480) und QVGA (320*240) Bildschirme",
       "Kwadratorium supports only VGA (640*480) and QVGA (320*240) screens"},
      {"Wirklich beenden?", "Really exit?"},
      {"Datei kann nicht zum Schreiben geöffnet werden", "File cannot be opened for writing"},
      {"Fehler beim Schreiben", "Write error"},
      {"Datei kann nicht geöffnet werden", "File cannot be opened"},
      {"Keine gültige Datei!", "This is not a valid file!"},
      {"   Sudoku gelöst   ", "   Sudoku solved   "},
      {std::string(37, ' '), std::string(37, ' ')},
      {"Kwadratorium (*.kwr)", "Kwadratorium (*.kwr)"},
      {"*.kwr", "*.kwr"},
  }};
  return table[static_cast<int>(id)];
}

}  // namespace

const std::string& TextOf(Text id, int language) {
  const Pair& p = PairOf(id);
  return language == 0 ? p.german : p.english;
}

std::string DifficultyLabel(int clueCount, int givens, int language) {
  const bool german = language == 0;
  switch (clueCount) {
    case 48:
      return german ? "     Leicht" : "     Easy";
    case 42:
      return german ? "     Mittel" : "     Medium";
    case 36:
      return german ? "     Schwer" : "     Hard";
    case 30:
      return german ? "     Experte" : "     Expert";
    default:
      return "     " + std::to_string(givens) + (german ? " Vorgaben" : " givens");
  }
}

}  // namespace kw
