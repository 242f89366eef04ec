// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/saved_game.h"

#include <algorithm>

#include "model/game_state.h"
#include "model/history.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"

namespace kw {

namespace {

// The whitespace of the C library's "%s" and "%i" in the C locale.
constexpr std::string_view kSpaces = " \t\n\v\f\r";
bool IsSpace(char c) {
  return kSpaces.find(c) != std::string_view::npos;
}

struct TextReader {
  std::string_view text;
  size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  char Peek() const { return AtEnd() ? '\0' : text[pos]; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(text[pos])) ++pos;
  }
};

// The next whitespace-delimited word, whole: a word longer than "%31s" takes is never the magic
// anyway, so nothing is lost by not cutting it.
std::string_view NextWord(TextReader& r) {
  r.SkipSpace();
  const size_t start = r.pos;
  while (!r.AtEnd() && !IsSpace(r.text[r.pos])) ++r.pos;
  return r.text.substr(start, r.pos - start);
}

int DigitValue(char c, int base) {
  int v = 99;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// One integer as the C library's "%i" takes it: leading whitespace, an optional sign, then
// hexadecimal after "0x" or "0X", octal after a leading 0, decimal otherwise. Like the C library,
// "0x" without hex digits reads as 0. Large magnitudes are held at a cap: they only need to fail
// the range check. nullopt when no number stands here.
std::optional<int64_t> NextInteger(TextReader& r) {
  constexpr int64_t kCap = int64_t{1} << 40;
  r.SkipSpace();
  bool negative = false;
  if (r.Peek() == '+' || r.Peek() == '-') {
    negative = r.Peek() == '-';
    ++r.pos;
  }
  int base = 10;
  bool anyDigit = false;
  if (r.Peek() == '0') {
    ++r.pos;
    anyDigit = true;
    base = 8;
    if (r.Peek() == 'x' || r.Peek() == 'X') {
      ++r.pos;
      base = 16;
    }
  }
  int64_t value = 0;
  for (int d; !r.AtEnd() && (d = DigitValue(r.Peek(), base)) >= 0; ++r.pos) {
    value = std::min(value * base + d, kCap);
    anyDigit = true;
  }
  if (!anyDigit) return std::nullopt;
  return negative ? -value : value;
}

std::optional<uint8_t> NextInRange(TextReader& r, int lo, int hi) {
  const std::optional<int64_t> v = NextInteger(r);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return static_cast<uint8_t>(*v);
}

// Loading reads at most the first megabyte. A saved game takes about a kilobyte and the reader
// uses nothing after the selection, so whatever follows may be of any size.
constexpr size_t kSavedGameHeadBytes = size_t{1} << 20;

}  // namespace

std::string WriteSavedGame(const GameState& g) {
  std::string out(kSavedGameMagic);
  out += '\n';
  auto put = [&out](int v) {
    out += std::to_string(v);
    out += ' ';
  };
  for (int i = 0; i < 81; ++i) {
    const Cell& cell = g.board[i];
    // Duplicate flags are recomputed on screen; the file keeps the plain entered digit.
    const int code = Unflagged(cell.code);
    put(code);
    if (code == kPencil) {
      for (uint8_t mark : cell.marks) put(mark != 0 ? 1 : 0);
    }
    put(g.solution[i]);
  }
  put(g.selection.col);
  put(g.selection.row);
  return out;
}

std::optional<SavedGame> ReadSavedGame(std::string_view text) {
  TextReader r{text};
  if (NextWord(r) != kSavedGameMagic) return std::nullopt;
  SavedGame saved;
  for (int i = 0; i < 81; ++i) {
    const std::optional<uint8_t> code = NextInRange(r, 0, 19);
    if (!code) return std::nullopt;
    Cell& cell = saved.board[i];
    cell.code = *code;
    if (*code == kPencil) {
      for (uint8_t& mark : cell.marks) {
        const std::optional<uint8_t> m = NextInRange(r, 0, 1);
        if (!m) return std::nullopt;
        mark = *m;
      }
    }
    const std::optional<uint8_t> digit = NextInRange(r, 1, 9);
    if (!digit) return std::nullopt;
    saved.solution[i] = *digit;
  }
  const std::optional<uint8_t> col = NextInRange(r, 0, 8);
  const std::optional<uint8_t> row = NextInRange(r, 0, 8);
  if (!col || !row) return std::nullopt;
  saved.col = *col;
  saved.row = *row;
  return saved;
}

void ApplySavedGame(GameState& g, const SavedGame& saved) {
  ResetHistory(g);
  g.board = saved.board;
  g.solution = saved.solution;
  g.selection = Selection{saved.col, saved.row, saved.col, saved.row};
  RecordMove(g, saved.col, saved.row);
  g.solvedFlag = 0;
}

std::optional<Text> MessageOf(FileResult result) {
  switch (result) {
    case FileResult::kOk:
      return std::nullopt;
    case FileResult::kCannotOpenForWriting:
      return Text::CannotOpenForWriting;
    case FileResult::kWriteError:
      return Text::WriteError;
    case FileResult::kCannotOpen:
      return Text::CannotOpen;
    case FileResult::kNotValidFile:
      return Text::NotValidFile;
  }
  return std::nullopt;
}

FileResult SaveGameFile(const GameState& g, const std::string& path) {
  switch (plat::ReplaceFile(path, WriteSavedGame(g))) {
    case plat::ReplaceResult::kOk:
      return FileResult::kOk;
    case plat::ReplaceResult::kCannotOpen:
      return FileResult::kCannotOpenForWriting;
    case plat::ReplaceResult::kWriteError:
      return FileResult::kWriteError;
  }
  return FileResult::kWriteError;
}

FileResult LoadGameFile(GameState& g, const std::string& path) {
  plat::FileHead head = plat::ReadFileHead(path, kSavedGameHeadBytes);
  if (head.outcome == plat::ReadOutcome::kNotAFile) return FileResult::kNotValidFile;
  if (head.outcome != plat::ReadOutcome::kRead) return FileResult::kCannotOpen;
  // A number cut off by the cap could read as another one: a head that is not the whole file
  // ends at its last whitespace (none at all leaves nothing, which is refused).
  if (!head.whole) head.bytes.resize(head.bytes.find_last_of(kSpaces) + 1);
  const std::optional<SavedGame> saved = ReadSavedGame(head.bytes);
  if (!saved) return FileResult::kNotValidFile;
  ApplySavedGame(g, *saved);
  return FileResult::kOk;
}

}  // namespace kw
