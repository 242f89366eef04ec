#include "storage/saved_game.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "model/game_state.h"
#include "model/history.h"
#include "platform/file_read.h"

namespace kw {

namespace {

namespace fs = std::filesystem;

// The whitespace of the C library's "%s" and "%i" in the C locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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

// A saved game takes about a kilobyte. Reading stops one byte past this cap, so a huge file or a
// device that never ends (one may be picked in the dialog) is refused instead of filling memory.
constexpr size_t kMaxSavedGameBytes = size_t{1} << 20;

// Opens a new file of our own beside the target; never one that exists already.
FILE* OpenTempBeside(const fs::path& target, fs::path& temp) {
  const fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder /
           (".kwadratorium-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp");
    if (FILE* f = std::fopen(temp.c_str(), "wbx")) return f;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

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

FileResult SaveGameFile(const GameState& g, const std::string& path, SaveFault fault) {
  std::error_code ec;
  fs::path target = path;
  // Saving through a link changes the file it points to, as writing in place would.
  if (fs::is_symlink(target, ec)) {
    const fs::path real = fs::canonical(target, ec);
    if (!ec) target = real;
  }
  // A target that could not be written in place (no name, a folder, a file without write access)
  // is refused before anything is written.
  if (target.filename().empty()) return FileResult::kCannotOpenForWriting;
  if (FILE* probe = std::fopen(target.c_str(), "r+b")) {
    std::fclose(probe);
  } else if (errno != ENOENT) {
    return FileResult::kCannotOpenForWriting;
  }

  fs::path temp;
  FILE* f = OpenTempBeside(target, temp);
  if (!f) return FileResult::kCannotOpenForWriting;
  const fs::perms oldPerms = fs::status(target, ec).permissions();
  if (!ec) fs::permissions(temp, oldPerms, ec);  // a replaced file keeps its access rights

  const std::string text = WriteSavedGame(g);
  const size_t magicSize = kSavedGameMagic.size() + 1;
  const size_t bodySize = text.size() - magicSize;
  bool ok = fault != SaveFault::kMagic && std::fwrite(text.data(), 1, magicSize, f) == magicSize;
  ok = ok && fault != SaveFault::kBody &&
       std::fwrite(text.data() + magicSize, 1, bodySize, f) == bodySize;
  ok = ok && fault != SaveFault::kFlush && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0 && fault != SaveFault::kClose;
  ok =
      ok && closed && fault != SaveFault::kRename && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    fs::remove(temp, ec);
    return FileResult::kWriteError;
  }
  return FileResult::kOk;
}

FileResult LoadGameFile(GameState& g, const std::string& path) {
  const std::optional<std::string> text = plat::ReadFileUpTo(path, kMaxSavedGameBytes);
  if (!text) return FileResult::kCannotOpen;
  if (text->size() > kMaxSavedGameBytes) return FileResult::kNotValidFile;
  const std::optional<SavedGame> saved = ReadSavedGame(*text);
  if (!saved) return FileResult::kNotValidFile;
  ApplySavedGame(g, *saved);
  return FileResult::kOk;
}

}  // namespace kw
