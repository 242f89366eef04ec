#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/file_read.h"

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

Store Decode(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return {};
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
  if (!r.ok || r.pos != bytes.size()) return {};
  return store;
}

// A missing, unreadable or broken store reads as an empty one.
Store LoadStore() {
  // Five one-byte values take some hundred bytes; a store past a megabyte is not ours.
  constexpr size_t kMaxStoreBytes = size_t{1} << 20;
  const std::optional<std::string> bytes = ReadFileUpTo(RegistryFilePath(), kMaxStoreBytes);
  if (!bytes || bytes->size() > kMaxStoreBytes) return {};
  return Decode(*bytes);
}

// Writes the whole store to a temporary file and renames it over the old one.
bool SaveStore(const Store& store) {
  const fs::path folder = Folder();
  const fs::path file = RegistryFilePath();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An empty folder where the file belongs is cleared away; anything else in the way stays.
  if (fs::is_directory(file, ec)) fs::remove(file, ec);
  const fs::path temp = folder / "registry.tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const std::string bytes = Encode(store);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            fsync(fileno(f)) == 0;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) fs::remove(temp, ec);
  return ok;
}

Key* FindKey(Store& store, const std::string& path) {
  for (Key& key : store) {
    if (key.path == path) return &key;
  }
  return nullptr;
}

}  // namespace

std::optional<RegKey> RegOpenKey(const std::string& path) {
  Store store = LoadStore();
  if (!FindKey(store, path)) return std::nullopt;
  return RegKey{path};
}

std::optional<RegKey> RegCreateKey(const std::string& path) {
  Store store = LoadStore();
  if (FindKey(store, path)) return RegKey{path};
  store.push_back(Key{path, {}});
  if (!SaveStore(store)) return std::nullopt;
  return RegKey{path};
}

bool RegQueryValue(const RegKey& key, const std::string& name, void* buffer, uint32_t& size,
                   uint32_t* type) {
  Store store = LoadStore();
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
  Store store = LoadStore();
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
  return SaveStore(store);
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
