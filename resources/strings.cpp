// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "resources/strings.h"

#include <type_traits>
#include <utility>

#include "model/settings.h"
#include "resources/levels.h"

namespace kw {

namespace {

// Both languages of one text. The table's rows fill it by position, so German has to come first in
// each row.
struct Pair {
  std::string german, english;
};

// Looks a text up by its position: the enumerator's number is the row index, so the rows must
// stand in the order of Text. Text::Count is one past the last row and must not be passed.
const Pair& PairOf(Text id) {
  // Built on the first call and kept until the program ends, which lets TextOf hand out references
  // into it. The size is left to the rows, so that the assertion below can compare it with the
  // enum.
  static const Pair table[] = {
      {"Kwadratorium", "Kwadratorium"},
      {"SUDOKU", "SUDOKU"},
      {"Neu", "New"},
      {"Extras", "Extras"},
      {"Kwadratorium unterstützt nur VGA (640*480) und QVGA (320*240) Bildschirme",
       "Kwadratorium supports only VGA (640*480) and QVGA (320*240) screens"},
      {"Kwadratorium läuft schon, antwortet aber nicht",
       "Kwadratorium is already running but does not answer"},
      {"%1 gehört einem anderen Benutzer: Kwadratorium kann darum nicht verhindern, dass es "
       "ein zweites Mal startet",
       "%1 belongs to another user, so Kwadratorium cannot keep a second copy from starting"},
      {"Wirklich beenden?", "Really exit?"},
      {"Datei kann nicht zum Schreiben geöffnet werden", "File cannot be opened for writing"},
      {"Fehler beim Schreiben", "Write error"},
      {"Datei kann nicht geöffnet werden", "File cannot be opened"},
      {"Keine gültige Datei!", "This is not a valid file!"},
      {"   Sudoku gelöst   ", "   Sudoku solved   "},
      {std::string(37, ' '), std::string(37, ' ')},
      {"Kwadratorium (*.kwr)", "Kwadratorium (*.kwr)"},
      {"*.kwr", "*.kwr"},
      {"%1 führt über eine Verknüpfung in den Ordner %2.\nMöchten Sie dort speichern und eine "
       "Datei dieses Namens ersetzen?",
       "%1 leads through a link to the folder %2.\nDo you want to save there, replacing any file "
       "of that name?"},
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
      {"Die Zwischenablage enthält kein Sudoku.", "The clipboard holds no Sudoku."},
      {"Kein Sudoku mit genau einer Lösung.", "No Sudoku with exactly one solution."},
      {"mehr als %1 Zeichen", "more than %1 characters"},
      {"Textzeile %1 gehört nicht zum Gitter", "line %1 is not part of the grid"},
      {"Textzeile %1 hat %2 Felder, 9 nötig", "line %1 has %2 cells, 9 needed"},
      {"%1 Felder, 81 nötig", "%1 cells, 81 needed"},
      {"Zeile %1 enthält die %2 zweimal", "row %1 has two %2s"},
      {"Spalte %1 enthält die %2 zweimal", "column %1 has two %2s"},
      {"Block %1 enthält die %2 zweimal", "box %1 has two %2s"},
      {"keine Lösung", "no solution"},
      {"mehr als eine Lösung", "more than one solution"},
      {"eine Tabelle mit %1 Zeilen, 9 nötig", "a table of %1 rows, 9 needed"},
      {"eine Tabelle mit 9 Zeilen, Zeile %1 hat %2 Felder",
       "a table of 9 rows, row %1 has %2 cells"},
      {"eine Webseite mit %1 Feldern, 81 nötig", "a web page with %1 cells, 81 needed"},
      {"Textzeile %1 hat ein fremdes Zeichen an Stelle %2",
       "line %1 has a stray character in column %2"},
      {"Das Programm, dem die Zwischenablage gehört, antwortet nicht.",
       "The clipboard's owner does not answer."},
      {"Neues Sudoku aus der Zwischenablage, %1 Vorgaben",
       "New puzzle from the clipboard, %1 givens"},
      {"Sudoku kopiert", "Puzzle copied"},
      {"Neues Spiel", "New game"},
      {"Spiel geladen", "Game loaded"},
      {"rückgängig", "undo"},
      {"wiederholt", "redo"},
      {"%1 Felder", "%1 Cells"},
      {"nichts geändert", "nothing changed"},
      {"an", "on"},
      {"aus", "off"},
      {"gelöst", "solved"},
  };
  // Catches a row added or dropped on one side only. Two rows swapped still compile and would show
  // the wrong texts.
  static_assert(std::extent_v<decltype(table)> == static_cast<size_t>(Text::Count),
                "one pair for each Text");
  return table[static_cast<int>(id)];
}

}  // namespace

// Every language value other than kLanguageGerman gets the English text. The result refers into
// the shared table, nothing is copied.
const std::string& TextOf(Text id, int language) {
  const Pair& p = PairOf(id);
  return language == kLanguageGerman ? p.german : p.english;
}

// Puts numbers into a text's marks: "row %1 has two %2s" with 4 and 7 gives "row 4 has two 7s". A
// text without %2 leaves second unused.
std::string TextOf(Text id, int language, int first, int second) {
  // A copy, since the table's own text must keep its marks for the next call.
  std::string text = TextOf(id, language);
  // An inserted number holds no percent sign, so filling %1 cannot create a false %2.
  for (const auto& [mark, value] : {std::pair{"%1", first}, std::pair{"%2", second}}) {
    const size_t at = text.find(mark);
    // Replaces the two characters of the mark, whatever the length of the number. Only the first
    // occurrence of each mark is filled.
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
  }
  return text;
}

// A clueCount equal to a level's gives that level's name, and givens is then ignored: 36 in German
// gives "Schwer" after five spaces. Any other clueCount shows the number of givens instead, such
// as "27 Vorgaben".
std::string DifficultyLabel(int clueCount, int givens, int language) {
  const bool german = language == kLanguageGerman;
  if (const Level* level = LevelOfClues(clueCount)) {
    // The std::string is needed here: both operands would otherwise be plain character pointers,
    // which cannot be added.
    return std::string("     ") + (german ? level->german : level->english);
  }
  return "     " + std::to_string(givens) + (german ? " Vorgaben" : " givens");
}

}  // namespace kw
