// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/program_name.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// The store is a text a person can read and edit, one value a line under the key that holds it:
//
//   [\Software\vostrikant\Kwadratorium]
//   Skin=1
//   Double Values=1
//
// A value of one uninterpreted byte is written as its number, any other as its registry type and
// its bytes in quotes: `Name=4 "abc"`. In paths, names and quoted bytes, every byte outside the
// printable ASCII range, and every one that would end the field, is written as %XX in hexadecimal,
// so any bytes survive. Blank lines and lines starting with '#' are skipped; blanks around a name
// and its value are not part of them. Every line ends with a newline, so a store cut short is
// told from a whole one. Anything else marks a broken store.
//
// Earlier versions kept the store in a binary form; it is read once and written back as text.
constexpr std::string_view kBinaryMagic = "KWREG01\n";

struct Value {
  std::string name;
  uint32_t type = 0;
  std::string data;
};
struct Key {
  std::string path;
  std::vector<Value> values;
};
using Store = std::vector<Key>;

fs::path Folder() {
  const std::string name = ProgramName();
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / name;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : ".";
  }
  return fs::path(home) / ".config" / name;
}

// The binary form of earlier versions: all numbers 32-bit little-endian, every text or data block
// length-prefixed: the magic, the key count, then per key its path and value count, then per
// value its name, type and data.
struct ByteReader {
  std::string_view bytes;
  size_t pos = 0;
  bool ok = true;

  uint32_t U32() {
    if (!ok || bytes.size() - pos < 4) return ok = false, 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<unsigned char>(bytes[pos++])} << (8 * i);
    return v;
  }
  std::string Block() {
    const uint32_t n = U32();
    if (!ok || bytes.size() - pos < n) return ok = false, std::string();
    std::string s(bytes.substr(pos, n));
    pos += n;
    return s;
  }
};

std::optional<Store> DecodeBinary(std::string_view bytes) {
  ByteReader r{bytes, kBinaryMagic.size()};
  Store store;
  for (uint32_t keys = r.U32(); r.ok && store.size() < keys;) {
    Key key;
    key.path = r.Block();
    for (uint32_t values = r.U32(); r.ok && key.values.size() < values;) {
      Value v;
      v.name = r.Block();
      v.type = r.U32();
      v.data = r.Block();
      key.values.push_back(std::move(v));
    }
    store.push_back(std::move(key));
  }
  if (!r.ok || r.pos != bytes.size()) return std::nullopt;
  return store;
}

// Bytes as a field of a line: printable ASCII stays, unless it is `special` or would be taken
// for the blanks around the field.
std::string Escape(std::string_view bytes, std::string_view special) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == bytes.size());
    if (c < 0x20 || c > 0x7E || c == '%' || edgeBlank ||
        special.find(static_cast<char>(c)) != std::string_view::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::optional<uint32_t> Number(std::string_view digits, uint64_t most) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > most) return std::nullopt;
  return static_cast<uint32_t>(n);
}

std::string Encode(const Store& store) {
  std::string out;
  for (const Key& key : store) {
    if (!out.empty()) out += '\n';
    out += '[' + Escape(key.path, "[]") + "]\n";
    for (const Value& v : key.values) {
      out += Escape(v.name, "=[#") + '=';
      if (v.type == kRegBinary && v.data.size() == 1)
        out += std::to_string(static_cast<unsigned char>(v.data[0]));
      else
        out += std::to_string(v.type) + " \"" + Escape(v.data, "\"") + '"';
      out += '\n';
    }
  }
  return out;
}

// One value's line after its key: Name=byte or Name=type "bytes".
std::optional<Value> DecodeValue(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::optional<std::string> name = Unescape(Trim(line.substr(0, equals)));
  const std::string_view text = Trim(line.substr(equals + 1));
  if (!name) return std::nullopt;
  if (std::optional<uint32_t> byte = Number(text, 255))
    return Value{std::move(*name), kRegBinary, std::string(1, static_cast<char>(*byte))};
  const size_t quote = text.find('"');
  if (quote == std::string_view::npos || text.size() < quote + 2 || text.back() != '"')
    return std::nullopt;
  const std::optional<uint32_t> type = Number(Trim(text.substr(0, quote)), UINT32_MAX);
  const std::string_view quoted = text.substr(quote + 1, text.size() - quote - 2);
  std::optional<std::string> data = Unescape(quoted);
  if (!type || !data || quoted.find('"') != std::string_view::npos) return std::nullopt;
  return Value{std::move(*name), *type, std::move(*data)};
}

std::optional<Store> Decode(std::string_view bytes) {
  if (bytes.starts_with(kBinaryMagic)) return DecodeBinary(bytes);
  if (!bytes.empty() && bytes.back() != '\n') return std::nullopt;  // cut short
  Store store;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = Trim(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return std::nullopt;
      std::optional<std::string> path = Unescape(line.substr(1, line.size() - 2));
      if (!path) return std::nullopt;
      // A key written twice by hand is one key; its values go on.
      auto same =
          std::find_if(store.begin(), store.end(), [&](const Key& k) { return k.path == *path; });
      if (same == store.end()) {
        store.push_back(Key{std::move(*path), {}});
      } else {
        std::rotate(same, same + 1, store.end());
      }
      continue;
    }
    std::optional<Value> value = DecodeValue(line);
    if (!value || store.empty()) return std::nullopt;
    // And a value written twice is the later one.
    std::vector<Value>& values = store.back().values;
    std::erase_if(values, [&](const Value& v) { return v.name == value->name; });
    values.push_back(std::move(*value));
  }
  return store;
}

// What the file holds, and whether it may be written over.
enum class Standing : int {
  kSound,        // read and understood, or missing, or empty: written over freely
  kBroken,       // read but not understood: kept aside under another name before the next write
  kUntouchable,  // not read (no access, a FIFO, a device, a folder with something in it)
};

struct Loaded {
  Store store;  // empty unless the file was understood
  Standing standing = Standing::kSound;
};

bool SaveStore(const Store& store, Standing standing);

// A writer killed between naming its temporary file and renaming it leaves that file until the
// next write; the first look at the store clears it away.
void ClearLeftoversOnce() {
  static std::string cleared;
  const std::string folder = Folder().string();
  if (cleared == folder) return;
  cleared = folder;
  ClearTemporaryLeftovers(folder);
}

Loaded LoadStore() {
  ClearLeftoversOnce();
  // Five one-byte values take some hundred bytes; a store past a megabyte is not one of ours.
  constexpr size_t kMaxStoreBytes = size_t{1} << 20;
  const std::string file = RegistryFilePath();
  const FileHead head = ReadFileHead(file, kMaxStoreBytes);
  switch (head.outcome) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kMissing:
      return {};
    case ReadOutcome::kFolder: {
      // An empty folder where the file belongs is cleared away by the next write.
      std::error_code ec;
      return {{}, fs::is_empty(file, ec) && !ec ? Standing::kSound : Standing::kUntouchable};
    }
    case ReadOutcome::kCannotRead:
    case ReadOutcome::kNotAFile:
      return {{}, Standing::kUntouchable};
  }
  if (head.bytes.empty()) return {};
  std::optional<Store> store;
  if (head.whole) store = Decode(head.bytes);
  if (!store) return {{}, Standing::kBroken};
  // A store of an earlier version is written back as text the first time it is read.
  if (head.bytes.starts_with(kBinaryMagic)) SaveStore(*store, Standing::kSound);
  return {std::move(*store), Standing::kSound};
}

// Renames the file unless the new name exists; errno is EEXIST when it does.
bool RenameUnlessTaken(const std::string& from, const std::string& to) {
  if (Calls().renameNoReplace(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EINVAL) return false;
  // File systems without the no-replace rename: a new link does not replace anything either.
  if (Calls().link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0;
  if (errno == EEXIST) return false;
  // Nor links (FAT): a plain rename to a name found free. Only another copy keeping the same
  // store aside at the same instant could take the name in between.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return errno == ENOENT && Calls().rename(from.c_str(), to.c_str()) == 0;
}

// At most this many stores are kept aside, the newest: their numbers are the highest. Older ones
// go, so that a store broken again and again never fills the folder or stops the settings.
constexpr uint64_t kKeptAside = 5;

std::string KeptAsideName(const std::string& file, uint64_t n) {
  return file + ".broken-" + std::to_string(n);
}

// The numbers N of the "registry.broken-N" beside the store.
std::vector<uint64_t> KeptAsideNumbers(const std::string& file) {
  const fs::path path(file);
  const std::string prefix = path.filename().string() + ".broken-";
  std::vector<uint64_t> numbers;
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // Far below the largest number, so that counting on from any of them cannot overflow.
    if (digits.empty() || digits.size() > 18 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    numbers.push_back(std::stoull(std::string(digits)));
  }
  return numbers;
}

// Moves a store that cannot be read aside, as "registry.broken-N" numbered on from the newest kept
// so far, so that nothing is lost by writing a fresh one; the oldest beyond kKeptAside go. False
// when the store cannot be moved.
bool KeepAside(const std::string& file) {
  const std::vector<uint64_t> kept = KeptAsideNumbers(file);
  uint64_t n = kept.empty() ? 1 : *std::max_element(kept.begin(), kept.end()) + 1;
  // Another copy keeping a store aside at the same instant may take the name first.
  for (int tries = 0; !RenameUnlessTaken(file, KeptAsideName(file, n)); ++tries, ++n) {
    if (errno != EEXIST || tries == 100) return false;
  }
  for (const uint64_t old : kept) {
    if (old + kKeptAside <= n) unlink(KeptAsideName(file, old).c_str());
  }
  return true;
}

// Writes the whole store in place of the old one, which readers see until the new one is there.
bool SaveStore(const Store& store, Standing standing) {
  if (standing == Standing::kUntouchable) return false;
  const std::string file = RegistryFilePath();
  if (standing == Standing::kBroken && !KeepAside(file)) return false;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  if (fs::is_directory(file, ec)) fs::remove(file, ec);
  return ReplaceFile(file, Encode(store)) == ReplaceResult::kOk;
}

Key* FindKey(Store& store, const std::string& path) {
  for (Key& key : store) {
    if (key.path == path) return &key;
  }
  return nullptr;
}

}  // namespace

std::optional<RegKey> RegOpenKey(const std::string& path) {
  Store store = LoadStore().store;
  if (!FindKey(store, path)) return std::nullopt;
  return RegKey{path};
}

std::optional<RegKey> RegCreateKey(const std::string& path) {
  Loaded loaded = LoadStore();
  Store& store = loaded.store;
  if (FindKey(store, path)) return RegKey{path};
  store.push_back(Key{path, {}});
  if (!SaveStore(store, loaded.standing)) return std::nullopt;
  return RegKey{path};
}

bool RegQueryValue(const RegKey& key, const std::string& name, void* buffer, uint32_t& size,
                   uint32_t* type) {
  Store store = LoadStore().store;
  const Key* k = FindKey(store, key.path);
  if (!k) return false;
  for (const Value& v : k->values) {
    if (v.name != name) continue;
    if (v.data.size() > size) return false;
    if (!v.data.empty()) std::memcpy(buffer, v.data.data(), v.data.size());
    size = static_cast<uint32_t>(v.data.size());
    if (type) *type = v.type;
    return true;
  }
  return false;
}

bool RegSetValue(const RegKey& key, const std::string& name, uint32_t type, const void* data,
                 uint32_t size) {
  Loaded loaded = LoadStore();
  Store& store = loaded.store;
  Key* k = FindKey(store, key.path);
  if (!k) {
    // The store was lost under an open key: the key comes back with this value.
    store.push_back(Key{key.path, {}});
    k = &store.back();
  }
  Value value{name, type, size ? std::string(static_cast<const char*>(data), size) : ""};
  bool replaced = false;
  for (Value& v : k->values) {
    if (v.name == name) {
      v = value;
      replaced = true;
    }
  }
  if (!replaced) k->values.push_back(std::move(value));
  return SaveStore(store, loaded.standing);
}

void RegCloseKey(RegKey& key) {
  key.path.clear();
}

std::string RegistryFilePath() {
  return (Folder() / "registry").string();
}

}  // namespace plat
