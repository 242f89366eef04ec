// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// What reading any clipboard must keep: a refusal with a message, or a puzzle to play whose
// givens clash nowhere, whose solution fills the board and keeps every given, and whose copy reads
// back to the same givens. An input is the clipboard's text, then a NUL byte and its web page
// markup (none without the byte). The fuzz target and the regression test share these checks.
#include <string>
#include <string_view>

#include "storage/puzzle_text.h"

namespace kw::fuzz {

inline ClipboardForms FormsOf(std::string_view input) {
  ClipboardForms forms;
  const size_t split = input.find('\0');
  forms.text = input.substr(0, split);
  if (split != std::string_view::npos) forms.html = input.substr(split + 1);
  forms.htmlTooLong = forms.html.size() > kPuzzleHtmlLimit;
  return forms;
}

inline bool Clash(const Digits& digits) {
  for (int a = 0; a < 81; ++a) {
    for (int b = a + 1; b < 81; ++b) {
      if (digits[a] == 0 || digits[a] != digits[b]) continue;
      const bool row = a / 9 == b / 9, col = a % 9 == b % 9;
      const bool box = a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3;
      if (row || col || box) return true;
    }
  }
  return false;
}

inline std::string PuzzleFault(std::string_view input) {
  const PuzzleRead read = ReadClipboardPuzzle(FormsOf(input));
  if (read.problem != PuzzleProblem::kNone) {
    if (read.solution != Digits{}) return "a refused text with a solution";
    if (ClipboardMessage(read, 0).empty() || ClipboardMessage(read, 1).empty()) return "no message";
    return {};
  }
  if (Clash(read.givens)) return "givens that clash";
  if (Clash(read.solution)) return "a solution that clashes";
  for (int s = 0; s < 81; ++s) {
    if (read.solution[s] < 1 || read.solution[s] > 9) return "a solution with a hole";
    if (read.givens[s] != 0 && read.givens[s] != read.solution[s]) return "a given lost";
    if (read.givens[s] > 9 || read.entered[s] > 9) return "a digit out of range";
    if (read.givens[s] != 0 && read.entered[s] != 0) return "a digit entered on a given";
  }
  const PuzzleRead again = ReadPuzzle(PuzzleLine(read.givens));
  if (again.problem != PuzzleProblem::kNone || again.givens != read.givens) return "no round trip";
  return {};
}

}  // namespace kw::fuzz
