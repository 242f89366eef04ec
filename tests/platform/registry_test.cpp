// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_calls.h"
#include "platform/file_replace.h"
#include "platform/program_name.h"
#include "tests/platform/child_process.h"
#include "tests/platform/emulated_file_system.h"
#include "tests/platform/temp_folder.h"
#include "tests/scoped_env.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using kw::testing::NamesIn;
using kw::testing::ReadBytes;
using kw::testing::TempFolder;
using kw::testing::WriteBytes;

constexpr const char* kKey = "\\Software\\test";

// The binary store of earlier versions: numbers 32-bit little-endian, blocks length-prefixed.
std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Block(const std::string& s) {
  return U32(static_cast<uint32_t>(s.size())) + s;
}

struct RegistryTest : ::testing::Test {
  TempFolder temp;
  kw::testing::ScopedEnv home{"XDG_CONFIG_HOME", (temp / "config").c_str()};
  fs::path folder = temp / "config" / ProgramName();
  void KeepsBrokenStoresAside();
  void KeepsBrokenStoresAsideOnEachFileSystem();

  void Set(const std::string& key, const std::string& name, uint32_t type,
           const std::string& data) {
    const std::optional<RegKey> k = RegCreateKey(key);
    ASSERT_TRUE(k.has_value());
    ASSERT_TRUE(RegSetValue(*k, name, type, data.data(), static_cast<uint32_t>(data.size())));
  }
  // The value's data, or "missing" when it cannot be read into 1000 bytes.
  std::string Get(const std::string& key, const std::string& name, uint32_t* type = nullptr) {
    const std::optional<RegKey> k = RegOpenKey(key);
    if (!k) return "missing";
    char buffer[1000];
    uint32_t size = sizeof buffer;
    if (!RegQueryValue(*k, name, buffer, size, type)) return "missing";
    return std::string(buffer, size);
  }
};

TEST_F(RegistryTest, KeysExistOnceCreated) {
  EXPECT_FALSE(RegOpenKey(kKey).has_value());
  EXPECT_FALSE(fs::exists(RegistryFilePath())) << "opening alone writes nothing";
  ASSERT_TRUE(RegCreateKey(kKey).has_value());
  EXPECT_TRUE(RegOpenKey(kKey).has_value());
  EXPECT_FALSE(RegOpenKey("\\Software").has_value()) << "a parent is not the key";
  const std::string bytes = ReadBytes(RegistryFilePath());
  struct stat before {};
  ASSERT_EQ(stat(RegistryFilePath().c_str(), &before), 0);
  EXPECT_TRUE(RegCreateKey(kKey).has_value()) << "creating an existing key opens it";
  struct stat after {};
  ASSERT_EQ(stat(RegistryFilePath().c_str(), &after), 0);
  EXPECT_EQ(ReadBytes(RegistryFilePath()), bytes) << "and writes nothing";
  EXPECT_EQ(after.st_ino, before.st_ino) << "and writes nothing";
  EXPECT_EQ(fs::path(RegistryFilePath()).parent_path(), folder);
}

// The store lost under an open key, removed by hand or by another copy: the key reads nothing, and
// the next value set brings the key back with that value.
TEST_F(RegistryTest, AStoreLostUnderAnOpenKey) {
  Set(kKey, "a", 3, "value a");
  const RegKey key = *RegOpenKey(kKey);
  fs::remove(RegistryFilePath());
  char buffer[4] = {'-', '-', '-', '-'};
  uint32_t size = sizeof buffer, type = 99;
  EXPECT_FALSE(RegQueryValue(key, "a", buffer, size, &type));
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(type, 99u);
  const uint8_t byte = 2;
  EXPECT_TRUE(RegSetValue(key, "b", 3, &byte, 1));
  EXPECT_EQ(Get(kKey, "b"), "\x02");
  EXPECT_EQ(Get(kKey, "a"), "missing");
}

TEST_F(RegistryTest, ValuesKeepAnyBytesAndTheirType) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  Set(kKey, "every byte", 3, everyByte);
  Set(kKey, "", 0xFFFFFFFF, "nameless");
  Set(kKey, std::string("name\0with\nodd bytes", 19), 1, "x");
  Set(kKey, "empty", 4, "");
  Set("\\Other", "every byte", 3, "other key");

  uint32_t type = 0;
  EXPECT_EQ(Get(kKey, "every byte", &type), everyByte);
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(Get(kKey, "", &type), "nameless");
  EXPECT_EQ(type, 0xFFFFFFFFu);
  EXPECT_EQ(Get(kKey, std::string("name\0with\nodd bytes", 19)), "x");
  EXPECT_EQ(Get(kKey, "empty", &type), "");
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(Get("\\Other", "every byte"), "other key");
  EXPECT_EQ(Get(kKey, "never set"), "missing");
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "no temporary file is left";
}

TEST_F(RegistryTest, SettingAValueReplacesItAndKeepsTheOthers) {
  Set(kKey, "a", 3, "first");
  Set(kKey, "b", 3, "second");
  Set(kKey, "a", 4, "third, longer than before");
  uint32_t type = 0;
  EXPECT_EQ(Get(kKey, "a", &type), "third, longer than before");
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(Get(kKey, "b"), "second");
}

TEST_F(RegistryTest, QueryFailsWhenTheDataDoesNotFit) {
  Set(kKey, "three", 3, "abc");
  const RegKey key = *RegOpenKey(kKey);
  char buffer[4] = {'-', '-', '-', '-'};
  uint32_t type = 99;
  uint32_t size = 2;
  EXPECT_FALSE(RegQueryValue(key, "three", buffer, size, &type));
  EXPECT_EQ(std::string(buffer, 4), "----") << "the buffer stays as it was";
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(type, 99u);
  size = 3;
  EXPECT_TRUE(RegQueryValue(key, "three", buffer, size, &type));
  EXPECT_EQ(std::string(buffer, 4), "abc-");
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(type, 3u);
}

TEST_F(RegistryTest, EmptyDataReadsWithoutTouchingTheBuffer) {
  Set(kKey, "empty", 3, "");
  const RegKey key = *RegOpenKey(kKey);
  char byte = 'k';
  uint32_t size = 1;
  EXPECT_TRUE(RegQueryValue(key, "empty", &byte, size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(byte, 'k');
}

TEST_F(RegistryTest, BrokenStoresReadAsEmptyAndTheNextWriteMendsThem) {
  Set(kKey, "a", 3, "value a");
  Set("\\Second", "b", 3, "value b");
  const std::string sound = ReadBytes(RegistryFilePath());
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"garbage",
       "\x7f"
       "ELF\x01\x02 binary garbage \xff\xfe"},
      {"a byte too many", sound + std::string(1, '\0')},
      {"a value before any key", "a=1\n" + sound},
      {"a line that is neither", sound + "neither\n"},
      {"a value with no name or equals sign", "[\\Software\\test]\n1\n"},
      {"an unfinished key", "[\\Software\\test\n"},
      {"a key closed by something else", "[\\Software\\test)\n"},
      {"a type with a letter in it", "[\\Software\\test]\na=3x \"x\"\n"},
      {"an unfinished quote", "[\\Software\\test]\na=3 \"value\n"},
      {"a quote in the quoted bytes", "[\\Software\\test]\na=3 \"va\"lue\"\n"},
      {"a byte past 255", "[\\Software\\test]\na=256\n"},
      {"a type past 32 bits", "[\\Software\\test]\na=4294967296 \"x\"\n"},
      {"a byte of twenty digits", "[\\Software\\test]\na=18446744073709551617\n"},
      {"a value left out", "[\\Software\\test]\na=\n"},
      {"a type left out", "[\\Software\\test]\na= \"x\"\n"},
      {"an escape that is not one", "[\\Software\\test]\na=3 \"%4\"\n"},
      {"an escape with a letter past F", "[\\Software\\test]\na=3 \"%4G\"\n"},
      {"an escape with a letter past f", "[\\Software\\test]\na=3 \"%4g\"\n"},
      {"a binary store of an earlier version cut short", "KWREG01\n\x01\x00\x00"},
      // Whole keys before the cut or the extra bytes are not taken for the settings.
      {"a binary store cut after its first key",
       "KWREG01\n" + U32(2) + Block(kKey) + U32(0) + U32(7) + "\\Sec"},
      {"a binary store with a byte after it", "KWREG01\n" + U32(1) + Block(kKey) + U32(0) + "x"},
      {"a binary store cut after a key's path", "KWREG01\n" + U32(1) + Block(kKey)},
      {"a binary store cut after its last bytes' length",
       "KWREG01\n" + U32(1) + Block(kKey) + U32(1) + Block("a") + U32(3) + U32(5)},
  };
  // Cut anywhere but after a whole line, the store is told from a whole one.
  for (size_t n = 1; n < sound.size(); ++n) {
    if (sound[n - 1] != '\n') cases.push_back({"cut to " + std::to_string(n), sound.substr(0, n)});
  }
  for (const auto& [name, bytes] : cases) {
    WriteBytes(RegistryFilePath(), bytes);
    EXPECT_FALSE(RegOpenKey(kKey).has_value()) << name;
    EXPECT_FALSE(RegOpenKey("\\Second").has_value()) << name;
    EXPECT_EQ(Get("\\Second", "b"), "missing") << name;
    Set(kKey, "a", 3, "new a");
    EXPECT_EQ(Get(kKey, "a"), "new a") << name;
  }
}

// The store is a text a person can read and edit.
TEST_F(RegistryTest, TheStoreReadsAsText) {
  Set("\\Software\\vostrikant\\Kwadratorium", "Skin", 3, "\x02");
  Set("\\Software\\vostrikant\\Kwadratorium", "Double Values", 3, "\x01");
  Set("\\Software\\vostrikant\\Kwadratorium", "Numbers", 3, std::string(1, '\xFF'));
  // A value set again keeps its one line, where it was.
  Set("\\Software\\vostrikant\\Kwadratorium", "Skin", 3, "\x01");
  Set(kKey, "two bytes", 3, "ab");
  Set(kKey, "text", 1, "50% \"off\"\n");
  Set(kKey, " = odd name ", 3, "");
  Set("\\[odd] key", "a", 3, "\x07");
  EXPECT_EQ(ReadBytes(RegistryFilePath()),
            "[\\Software\\vostrikant\\Kwadratorium]\n"
            "Skin=1\n"
            "Double Values=1\n"
            "Numbers=255\n"
            "\n"
            "[\\Software\\test]\n"
            "two bytes=3 \"ab\"\n"
            "text=1 \"50%25 %22off%22%0A\"\n"
            "%20%3D odd name%20=3 \"\"\n"
            "\n"
            "[\\%5Bodd%5D key]\n"
            "a=7\n");
}

// What a person may write by hand: comments, blank lines, blanks around the equals sign, a key
// or a value given twice (the later value counts), lower-case escapes.
TEST_F(RegistryTest, AStoreWrittenByHand) {
  fs::create_directories(folder);
  WriteBytes(RegistryFilePath(),
             "# my settings\n"
             "\n"
             "[\\Software\\test]\n"
             "  Skin = 4  \n"
             "Numbers=30\n"
             "[\\Other]\n"
             "a=7 \"%c3%a4\"\n"
             "[\\Software\\test]\n"
             "Numbers=36\r\n");
  uint32_t type = 0;
  EXPECT_EQ(Get(kKey, "Skin", &type), "\x04");
  EXPECT_EQ(type, kRegBinary);
  EXPECT_EQ(Get(kKey, "Numbers"), "\x24");
  EXPECT_EQ(Get("\\Other", "a", &type), "\xc3\xa4");
  EXPECT_EQ(type, 7u);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "a sound store is kept";
}

// Earlier versions kept a binary store: it is read once and written back as text.
TEST_F(RegistryTest, ABinaryStoreOfAnEarlierVersionIsReadOnceAndWrittenAsText) {
  // Lengths and types of more than one byte are read whole.
  const std::string many(300, 'm');
  const std::string binary = "KWREG01\n" + U32(2) + Block(kKey) + U32(3) + Block("Skin") + U32(3) +
                             Block("\x05") + Block("long") + U32(4) + Block("bytes") +
                             Block("many") + U32(0x10004) + Block(many) + Block("\\Empty") + U32(0);
  fs::create_directories(folder);
  WriteBytes(RegistryFilePath(), binary);
  uint32_t type = 0;
  EXPECT_EQ(Get(kKey, "Skin", &type), "\x05");
  EXPECT_EQ(type, 3u);
  const std::string text =
      "[\\Software\\test]\nSkin=5\nlong=4 \"bytes\"\nmany=65540 \"" + many + "\"\n\n[\\Empty]\n";
  EXPECT_EQ(ReadBytes(RegistryFilePath()), text) << "written as text on the first look";
  EXPECT_EQ(Get(kKey, "long", &type), "bytes");
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(Get(kKey, "many", &type), many);
  EXPECT_EQ(type, 0x10004u);
  EXPECT_TRUE(RegOpenKey("\\Empty").has_value());
  EXPECT_EQ(ReadBytes(RegistryFilePath()), text);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"});
}

TEST_F(RegistryTest, AFolderWhereTheStoreBelongs) {
  // An empty folder is cleared away by the next write.
  fs::create_directories(RegistryFilePath());
  EXPECT_FALSE(RegOpenKey(kKey).has_value());
  Set(kKey, "a", 3, "value");
  EXPECT_EQ(Get(kKey, "a"), "value");

  // One with something in it stays, and writes fail without harm.
  fs::remove(RegistryFilePath());
  fs::create_directories(fs::path(RegistryFilePath()) / "something");
  EXPECT_FALSE(RegOpenKey(kKey).has_value());
  EXPECT_FALSE(RegCreateKey(kKey).has_value());
  const uint8_t byte = 1;
  EXPECT_FALSE(RegSetValue(RegKey{kKey}, "a", 3, &byte, 1));
  EXPECT_TRUE(fs::is_directory(fs::path(RegistryFilePath()) / "something"));
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "no temporary file is left";
}

// Where the file system has the rename that refuses to replace, where it has only links, and
// where it has neither.
const struct FileSystemCase {
  const char* name;
  void (*emulate)();
} kFileSystems[] = {
    {"here", [] {}},
    {"links only", kw::testing::EmulateNoRenameNoReplace},
    {"FAT", kw::testing::EmulateFat},
};

void RegistryTest::KeepsBrokenStoresAsideOnEachFileSystem() {
  for (const FileSystemCase& system : kFileSystems) {
    SCOPED_TRACE(system.name);
    kw::testing::ScopedFileCalls calls;
    system.emulate();
    fs::remove_all(folder);
    KeepsBrokenStoresAside();
  }
}

TEST_F(RegistryTest, AStoreThatDoesNotParseIsKeptAsideBeforeAFreshOneIsWritten) {
  KeepsBrokenStoresAsideOnEachFileSystem();
}

// A home named relative to the working folder (as HOME=. names it) holds the store there, and a
// broken one is kept aside beside it.
TEST_F(RegistryTest, AStoreUnderARelativeHomeIsKeptAsideThereToo) {
  kw::testing::ScopedEnv noConfigHome("XDG_CONFIG_HOME", nullptr);
  kw::testing::ScopedEnv relativeHome("HOME", "home");
  struct WorkingFolder {
    fs::path was = fs::current_path();
    explicit WorkingFolder(const fs::path& path) { fs::current_path(path); }
    ~WorkingFolder() { fs::current_path(was); }
  } working(temp.path);
  folder = temp / "home" / ".config" / ProgramName();
  ASSERT_EQ(RegistryFilePath(), "home/.config/" + ProgramName() + "/registry");
  KeepsBrokenStoresAsideOnEachFileSystem();
}

// Another copy keeping a store aside takes the name this one chose just before it: the broken
// store goes under the next name, and neither is written over.
TEST_F(RegistryTest, ANameTakenMeanwhileIsNotWrittenOverWhenKeepingAStoreAside) {
  static int moves;
  static int (*systemMove)(const char*, const char*);
  const auto takenFirst = [](const char* from, const char* to) {
    if (moves++ == 0) WriteBytes(to, "another copy's");
    return systemMove(from, to);
  };
  const struct {
    const char* name;
    int (*FileCalls::*move)(const char*, const char*);
  } cases[] = {
      {"renamed unless taken", &FileCalls::renameNoReplace},
      {"linked", &FileCalls::link},
  };
  for (const auto& c : cases) {
    kw::testing::ScopedFileCalls calls;
    if (c.move == &FileCalls::link) kw::testing::EmulateNoRenameNoReplace();
    fs::remove_all(folder);
    Set(kKey, "a", 3, "value a");
    WriteBytes(RegistryFilePath(), "garbage");
    moves = 0;
    systemMove = Calls().*c.move;
    Calls().*c.move = takenFirst;
    Set(kKey, "b", 3, "value b");
    EXPECT_EQ(Get(kKey, "b"), "value b") << c.name;
    EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-1"), "another copy's") << c.name;
    EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-2"), "garbage") << c.name;
    EXPECT_EQ(NamesIn(folder),
              (std::set<std::string>{"registry", "registry.broken-1", "registry.broken-2"}))
        << c.name;
  }
}

// Where the file system links but cannot rename unless the name is taken, the store is kept
// aside by a link, which never takes a name another copy holds. A plain rename after a look at
// the name would take it from a copy that came in between: its store would be lost.
TEST_F(RegistryTest, AStoreKeptAsideByALinkTakesNoNameAnotherCopyHolds) {
  kw::testing::ScopedFileCalls calls;
  kw::testing::EmulateNoRenameNoReplace();
  static int (*systemRename)(const char*, const char*);
  static bool cameBetween;
  systemRename = Calls().rename;
  cameBetween = false;
  // Another copy keeps its store aside under the same name just before any rename to it.
  Calls().rename = [](const char* from, const char* to) {
    if (!cameBetween && std::string_view(to).find(".broken-") != std::string_view::npos) {
      cameBetween = true;
      WriteBytes(to, "another copy's");
    }
    return systemRename(from, to);
  };
  Set(kKey, "a", 3, "value a");
  WriteBytes(RegistryFilePath(), "garbage");
  Set(kKey, "b", 3, "value b");
  EXPECT_EQ(Get(kKey, "b"), "value b");
  std::multiset<std::string> kept;
  for (const std::string& name : NamesIn(folder))
    if (name.starts_with("registry.broken-")) kept.insert(ReadBytes(folder / name));
  std::multiset<std::string> stores = {"garbage"};
  if (cameBetween) stores.insert("another copy's");
  EXPECT_EQ(kept, stores) << "every store kept aside is there";
}

// A broken store that cannot be moved aside (its file system is read-only now) stays as it is, and
// writing the settings gives up at once rather than trying name after name.
TEST_F(RegistryTest, AStoreThatCannotBeMovedAsideStaysAndTheWriteGivesUp) {
  Set(kKey, "a", 3, "value a");
  WriteBytes(RegistryFilePath(), "garbage");
  kw::testing::ScopedFileCalls calls;
  Calls().renameNoReplace = [](const char*, const char*) { return errno = EROFS, -1; };
  EXPECT_EQ(kw::testing::InChildProcess([&] { return RegCreateKey("\\Other") ? 1 : 0; }, 5), 0);
  EXPECT_EQ(ReadBytes(RegistryFilePath()), "garbage");
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"});
}

// However many stores were kept aside before, by this version or an earlier one, the next broken
// store is kept aside and a fresh one written; only the newest few stay.
TEST_F(RegistryTest, KeepingStoresAsideNeverStopsTheSettings) {
  fs::create_directories(folder);
  for (int n = 1; n <= 100; ++n) {
    WriteBytes(RegistryFilePath() + ".broken-" + std::to_string(n), "old " + std::to_string(n));
  }
  WriteBytes(RegistryFilePath(), "garbage");
  Set(kKey, "a", 3, "value a");
  EXPECT_EQ(Get(kKey, "a"), "value a");
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"registry", "registry.broken-97",
                                                    "registry.broken-98", "registry.broken-99",
                                                    "registry.broken-100", "registry.broken-101"}));
  EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-101"), "garbage");
  EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-100"), "old 100");
  // Names that only look like kept stores are someone else's and stay.
  const std::set<std::string> others = {"registry.broken-", "registry.broken-07",
                                        "registry.broken-1x", "registry.broken-old",
                                        "registry.broken-1000000000000000000"};
  for (const std::string& name : others) WriteBytes(folder / name, "someone else's");
  WriteBytes(RegistryFilePath(), "garbage again");
  Set(kKey, "a", 3, "value a");
  std::set<std::string> left = {"registry",
                                "registry.broken-98",
                                "registry.broken-99",
                                "registry.broken-100",
                                "registry.broken-101",
                                "registry.broken-102"};
  left.insert(others.begin(), others.end());
  EXPECT_EQ(NamesIn(folder), left);
  EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-102"), "garbage again");
}

// A writer killed between naming its temporary file and renaming it left that file: the first
// look at the store clears it away, while a file whose writer is at work stays, and so do files
// whose names only look like a temporary's.
TEST_F(RegistryTest, TemporaryFilesOfKilledWritersGoAtTheFirstLook) {
  fs::create_directories(folder);
  const std::string prefix = TemporaryPrefix();
  WriteBytes(folder / TemporarySlotName(0), "killed");
  WriteBytes(folder / TemporarySlotName(1), "at work");
  const std::set<std::string> others = {prefix + ".tmp", prefix + "0123456789abcdef",
                                        prefix + "0123456789abcdef.tmp", "a.tmp"};
  for (const std::string& name : others) WriteBytes(folder / name, "someone else's");
  const int held = open((folder / TemporarySlotName(1)).c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(kw::testing::InChildProcess([&] { return RegOpenKey(kKey) ? 1 : 0; }), 0);
  std::set<std::string> left = others;
  left.insert(TemporarySlotName(1));
  EXPECT_EQ(NamesIn(folder), left);
  close(held);
}

void RegistryTest::KeepsBrokenStoresAside() {
  Set(kKey, "a", 3, "value a");
  const std::string sound = ReadBytes(RegistryFilePath());
  // Past the megabyte that is read, a store counts as broken however sound it is.
  Set(kKey, "huge", 3, std::string((size_t{1} << 20) + 1, 'h'));
  const std::string huge = ReadBytes(RegistryFilePath());
  const std::string broken[] = {huge, sound.substr(0, sound.size() - 1), "garbage"};
  for (const std::string& bytes : broken) {
    WriteBytes(RegistryFilePath(), bytes);
    EXPECT_EQ(Get(kKey, "a"), "missing");
    Set(kKey, "b", 3, "value b");
    EXPECT_EQ(Get(kKey, "b"), "value b");
  }
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"registry", "registry.broken-1",
                                                    "registry.broken-2", "registry.broken-3"}));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-" + std::to_string(n)), broken[n - 1]) << n;
  }
}

// A store this user cannot read is someone's all the same: it is neither waited for nor written
// over, so that a fresh store does not lose what it holds. Tried as a user who owns the folder.
TEST_F(RegistryTest, AStoreThatCannotBeReadIsNeitherWaitedForNorWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  Set(kKey, "a", 3, "value a");
  const std::string sound = ReadBytes(RegistryFilePath());
  const fs::path file = RegistryFilePath();
  const struct {
    const char* name;
    std::function<void()> make;
    fs::file_type type;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a file its owner may write but not read",
       [&] {
         WriteBytes(file, sound);
         fs::permissions(file, fs::perms::owner_write);
       },
       fs::file_type::regular},
      {"a folder with something in it", [&] { fs::create_directories(file / "something"); },
       fs::file_type::directory},
  };
  fs::permissions(temp.path, fs::perms::owner_all | fs::perms::others_exec);
  for (const auto& c : cases) {
    fs::remove_all(file);
    c.make();
    for (const fs::path& path : {folder, file}) {
      ASSERT_EQ(lchown(path.c_str(), kw::testing::kOtherUser, kw::testing::kOtherUser), 0);
    }
    EXPECT_EQ(kw::testing::AsOtherUser([&] {
                const uint8_t byte = 1;
                const bool anything = RegOpenKey(kKey) || RegCreateKey(kKey) ||
                                      RegSetValue(RegKey{kKey}, "b", 3, &byte, 1);
                return anything ? 1 : 0;
              }),
              0)
        << c.name;
    EXPECT_EQ(fs::symlink_status(file).type(), c.type) << c.name;
    if (c.type == fs::file_type::regular) {
      EXPECT_EQ(ReadBytes(file), sound) << c.name;
    }
    EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << c.name;
  }
}

// Two programs writing at once: a reader meanwhile always finds a whole store.
TEST_F(RegistryTest, TwoWritersAtOnceLeaveAWholeStore) {
  Set(kKey, "first", 3, "0");
  Set(kKey, "second", 3, "0");
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      for (int i = 0; i < 300; ++i) {
        const std::string value = std::to_string(i);
        RegSetValue(RegKey{kKey}, w ? "second" : "first", 3, value.data(),
                    static_cast<uint32_t>(value.size()));
      }
      _exit(0);
    }
  }
  int reads = 0, whole = 0;
  for (bool running = true; running;) {
    running = false;
    for (pid_t writer : writers) running |= waitpid(writer, nullptr, WNOHANG) == 0;
    ++reads;
    whole += Get(kKey, "first") != "missing" && Get(kKey, "second") != "missing";
  }
  for (pid_t writer : writers) waitpid(writer, nullptr, 0);
  EXPECT_EQ(whole, reads);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "no temporary file is left";
}

using kw::testing::ScopedEnv;

// The folder and the temporary files are named after the program the platform serves; before it
// names itself, after the file that runs.
TEST(RegistryFolder, FollowsTheConfigurationHomeAndTheProgramsName) {
  ScopedEnv xdg("XDG_CONFIG_HOME", "/some/config");
  ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(RegistryFilePath(), "/some/config/test_platform/registry");
  EXPECT_EQ(TemporaryPrefix(), ".test_platform-");
  SetProgramName("some-game");
  EXPECT_EQ(RegistryFilePath(), "/some/config/some-game/registry");
  EXPECT_EQ(TemporaryPrefix(), ".some-game-");
  // A relative setting is not a valid one and falls back to the home folder.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(RegistryFilePath(), "/home/player/.config/some-game/registry");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryFilePath(), "/home/player/.config/some-game/registry");
  // Started with no home set (as some services start programs), from the user's own record.
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  for (const char* unset : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    if (unset)
      setenv("HOME", unset, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(RegistryFilePath(), std::string(user->pw_dir) + "/.config/some-game/registry");
  }
  // Another user's record is that user's own, not the first one's.
  if (geteuid() == 0) {
    const std::string mine = std::string(user->pw_dir) + "/.config/some-game/registry";
    const passwd* other = getpwuid(kw::testing::kOtherUser);
    const std::string theirs =
        other ? std::string(other->pw_dir) + "/.config/some-game/registry" : "";
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(kw::testing::AsOtherUser([&] { return RegistryFilePath() == theirs ? 1 : 0; }), 1);
  }
  SetProgramName("");
}

}  // namespace
}  // namespace plat
