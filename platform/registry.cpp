// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace plat {

namespace {

namespace fs = std::filesystem;

// File layout, all numbers 32-bit little-endian, every text or data block length-prefixed so that
// any bytes survive: the magic, the key count, then per key its path and value count, then per
// value its name, type and data. Anything else, or anything left over, marks a broken store.
constexpr std::string_view kMagic = "KWREG01\n";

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

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

fs::path DefaultFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "kwadratorium";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : ".";
  }
  return fs::path(home) / ".config" / "kwadratorium";
}

fs::path Folder() {
  return FolderOverride().empty() ? DefaultFolder() : fs::path(FolderOverride());
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutBlock(std::string& out, const std::string& s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out += s;
}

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

std::string Encode(const Store& store) {
  std::string out(kMagic);
  PutU32(out, static_cast<uint32_t>(store.size()));
  for (const Key& key : store) {
    PutBlock(out, key.path);
    PutU32(out, static_cast<uint32_t>(key.values.size()));
    for (const Value& v : key.values) {
      PutBlock(out, v.name);
      PutU32(out, v.type);
      PutBlock(out, v.data);
    }
  }
  return out;
}

std::optional<Store> Decode(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  ByteReader r{bytes, kMagic.size()};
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
  return errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

// Moves a store that cannot be read aside, under the first free name "registry.broken-N", so
// nothing is lost by writing a fresh one. False when that cannot be done.
bool KeepAside(const std::string& file) {
  for (int n = 1; n <= 100; ++n) {
    if (RenameUnlessTaken(file, file + ".broken-" + std::to_string(n))) return true;
    if (errno != EEXIST) return false;
  }
  return false;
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

void SetRegistryFolder(const std::string& folder) {
  FolderOverride() = folder;
}

std::string RegistryFilePath() {
  return (Folder() / "registry").string();
}

}  // namespace plat
