#include "resources/strings.h"

#include <type_traits>

#include "model/settings.h"
#include "resources/levels.h"

namespace kw {

namespace {

struct Pair {
  std::string german, english;
};

const Pair& PairOf(Text id) {
  static const Pair table[] = {
      {"Kwadratorium", "Kwadratorium"},
      {"SUDOKU", "SUDOKU"},
      {"Neu", "New"},
      {"Extras", "Extras"},
      {"Kwadratorium unterstützt nur VGA (640*480) und QVGA (320*240) Bildschirme",
       "Kwadratorium supports only VGA (640*480) and QVGA (320*240) screens"},
      {"Kwadratorium läuft schon, antwortet aber nicht",
       "Kwadratorium is already running but does not answer"},
      {"Wirklich beenden?", "Really exit?"},
      {"Datei kann nicht zum Schreiben geöffnet werden", "File cannot be opened for writing"},
      {"Fehler beim Schreiben", "Write error"},
      {"Datei kann nicht geöffnet werden", "File cannot be opened"},
      {"Keine gültige Datei!", "This is not a valid file!"},
      {"   Sudoku gelöst   ", "   Sudoku solved   "},
      {std::string(37, ' '), std::string(37, ' ')},
      {"Kwadratorium (*.kwr)", "Kwadratorium (*.kwr)"},
      {"*.kwr", "*.kwr"},
      {"de", "en"},
      {"Spielfeld", "Board"},
      {"Zeile", "row"},
      {"Spalte", "column"},
      {"leer", "empty"},
      {"Kandidaten", "candidates"},
      {"vorgegeben", "given"},
      {"eingetragen", "entered"},
      {"doppelt", "duplicate"},
      {"falsch", "wrong"},
      {"Rückgängig", "Undo"},
      {"Wiederholen", "Redo"},
  };
  static_assert(std::extent_v<decltype(table)> == static_cast<size_t>(Text::Count),
                "one pair for each Text");
  return table[static_cast<int>(id)];
}

}  // namespace

const std::string& TextOf(Text id, int language) {
  const Pair& p = PairOf(id);
  return language == kLanguageGerman ? p.german : p.english;
}

std::string DifficultyLabel(int clueCount, int givens, int language) {
  const bool german = language == kLanguageGerman;
  if (const Level* level = LevelOfClues(clueCount)) {
    return std::string("     ") + (german ? level->german : level->english);
  }
  return "     " + std::to_string(givens) + (german ? " Vorgaben" : " givens");
}

}  // namespace kw
