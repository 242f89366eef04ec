// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_replace.h"
#include "tests/scoped_env.h"
#include "tests/storage/child_process.h"
#include "tests/storage/emulated_file_system.h"
#include "tests/storage/temp_folder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using kw::testing::NamesIn;
using kw::testing::ReadBytes;
using kw::testing::TempFolder;
using kw::testing::WriteBytes;

// Checks the registry calls both by what they return and by the files they leave behind. The
// fixture points the store at a temporary folder, and its Set and Get helpers create or open the
// key afresh on each use. Several tests swap the store's bytes between two calls and expect the
// next call to see the change, so the store may not answer from memory alone. Where a killed
// writer, a blocking file or two programs at once matter, the calls run in child processes on the
// same folder.
constexpr const char* kKey = "\\Software\\test";

struct RegistryTest : ::testing::Test {
  TempFolder temp;
  fs::path folder;
  void SetUp() override {
    // The folder is only named here. The first write has to create it, and tests that plant files
    // by hand create it themselves.
    folder = temp / "config";
    SetRegistryFolder(folder.string());
  }
  // The folder setting outlives the fixture, so without this a later test in the same process
  // would still use a temporary folder that is gone.
  void TearDown() override { SetRegistryFolder(""); }
  void KeepsBrokenStoresAside();

  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
  // reports the missing value as well.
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
    // The size goes in as the room in the buffer and comes back as the length of the data, so the
    // string below keeps NUL bytes.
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
  EXPECT_TRUE(RegCreateKey(kKey).has_value()) << "creating an existing key opens it";
  EXPECT_EQ(fs::path(RegistryFilePath()).parent_path(), folder);
}

TEST_F(RegistryTest, ValuesKeepAnyBytesAndTheirType) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  Set(kKey, "every byte", 3, everyByte);
  Set(kKey, "", 0xFFFFFFFF, "nameless");
  // The explicit length 19 carries the name past its NUL byte; without it the string would end
  // after "name".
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
  // The second write changes the length and the type together, so old bytes, an old type or a
  // damaged neighbour would all show.
  Set(kKey, "a", 4, "third, longer than before");
  uint32_t type = 0;
  EXPECT_EQ(Get(kKey, "a", &type), "third, longer than before");
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(Get(kKey, "b"), "second");
}

TEST_F(RegistryTest, QueryFailsWhenTheDataDoesNotFit) {
  Set(kKey, "three", 3, "abc");
  const RegKey key = *RegOpenKey(kKey);
  // The dashes make any write visible. With room for 2 the three bytes of "abc" are refused and
  // nothing changes, neither size nor type. With room for exactly 3 they fit, and the fourth dash
  // shows that no terminating NUL is added.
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
  // An empty value is a success with size 0, which differs from a missing value, where the query
  // fails.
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
  // The lone "\x7f" is a literal of its own because a hex escape would otherwise swallow the E
  // that follows.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"garbage",
       "\x7f"
       "ELF\x01\x02 binary garbage \xff\xfe"},
      {"magic alone", sound.substr(0, 8)},
      {"a byte too many", sound + std::string(1, '\0')},
      {"huge count", sound.substr(0, 8) + "\xff\xff\xff\xff"},
  };
  // Lengths 0 and 8 are in the list above. Every length from 9 up to one byte short must be
  // refused as a whole, even when one of the two keys is still complete in what is left.
  for (size_t n = 9; n < sound.size(); ++n) {
    cases.push_back({"truncated to " + std::to_string(n), sound.substr(0, n)});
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
  // No call hands out a key here, so one is built by hand to reach the write itself.
  EXPECT_FALSE(RegSetValue(RegKey{kKey}, "a", 3, &byte, 1));
  EXPECT_TRUE(fs::is_directory(fs::path(RegistryFilePath()) / "something"));
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "no temporary file is left";
}

TEST_F(RegistryTest, AStoreThatDoesNotParseIsKeptAsideBeforeAFreshOneIsWritten) {
  for (const bool fat : {false, true}) {
    SCOPED_TRACE(fat ? "FAT" : "here");
    kw::testing::ScopedFileCalls calls;
    if (fat) kw::testing::EmulateFat();
    // The check compares exact file names, so the second round must not find the kept stores of
    // the first.
    fs::remove_all(folder);
    KeepsBrokenStoresAside();
  }
}

// A writer killed between naming its temporary file and renaming it left that file: the first
// look at the store clears it away, while a file whose writer is at work stays, and so do files
// whose names only look like a temporary's.
TEST_F(RegistryTest, TemporaryFilesOfKilledWritersGoAtTheFirstLook) {
  fs::create_directories(folder);
  const std::string prefix(kTemporaryPrefix);
  WriteBytes(folder / TemporarySlotName(0), "killed");
  WriteBytes(folder / TemporarySlotName(1), "at work");
  // Near misses of a slot name: without a number, without the ending, with sixteen digits, and
  // without the prefix. Clearing by prefix and ending alone would delete too much.
  const std::set<std::string> others = {prefix + ".tmp", prefix + "0123456789abcdef",
                                        prefix + "0123456789abcdef.tmp", "a.tmp"};
  for (const std::string& name : others) WriteBytes(folder / name, "someone else's");
  const int held = open((folder / TemporarySlotName(1)).c_str(), O_RDONLY);
  // The lock marks the writer as alive. It belongs to this open file, so a process that opens the
  // file anew finds it taken; it must be held until the names have been compared.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // The child returns 0 when the key is not found, which is right as no store exists yet; the look
  // itself does the clearing.
  EXPECT_EQ(kw::testing::InChildProcess([&] { return RegOpenKey(kKey) ? 1 : 0; }), 0);
  std::set<std::string> left = others;
  left.insert(TemporarySlotName(1));
  EXPECT_EQ(NamesIn(folder), left);
  close(held);
}

// Needs an empty folder, because the kept stores are expected to be numbered from 1.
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
    // This makes two changes, creating the key and setting the value, yet only the first meets a
    // broken store, so each round keeps one file aside.
    Set(kKey, "b", 3, "value b");
    EXPECT_EQ(Get(kKey, "b"), "value b");
  }
  EXPECT_EQ(NamesIn(folder), (std::set<std::string>{"registry", "registry.broken-1",
                                                    "registry.broken-2", "registry.broken-3"}));
  for (int n = 1; n <= 3; ++n) {
    // The number follows the order of breaking: 1 is the huge store, 2 the one cut by a byte, 3
    // the garbage.
    EXPECT_EQ(ReadBytes(RegistryFilePath() + ".broken-" + std::to_string(n)), broken[n - 1]) << n;
  }
}

TEST_F(RegistryTest, AStoreThatIsNotAFileIsNeitherWaitedForNorWritten) {
  fs::create_directories(folder);
  ASSERT_EQ(mkfifo(RegistryFilePath().c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here.
  EXPECT_EQ(kw::testing::InChildProcess([&] {
              const uint8_t byte = 1;
              // Each call is tried only if the one before it failed, so a result of 0 means that
              // all three ran and failed.
              const bool anything = RegOpenKey(kKey) || RegCreateKey(kKey) ||
                                    RegSetValue(RegKey{kKey}, "a", 3, &byte, 1);
              return anything ? 1 : 0;
            }),
            0);
  EXPECT_TRUE(fs::is_fifo(RegistryFilePath()));
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"});
}

// Two programs writing at once: a reader meanwhile always finds a whole store.
TEST_F(RegistryTest, TwoWritersAtOnceLeaveAWholeStore) {
  // Both values exist before the fork, so a reader that misses either one has met a store that is
  // not whole.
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
      // Leaves at once, without running the rest of the test or the destructor of the temporary
      // folder the parent still uses.
      _exit(0);
    }
  }
  int reads = 0, whole = 0;
  for (bool running = true; running;) {
    running = false;
    // With WNOHANG the result is 0 only while that child still runs. The loop body finishes after
    // both have ended, so the last read sees the final store.
    for (pid_t writer : writers) running |= waitpid(writer, nullptr, WNOHANG) == 0;
    ++reads;
    whole += Get(kKey, "first") != "missing" && Get(kKey, "second") != "missing";
  }
  for (pid_t writer : writers) waitpid(writer, nullptr, 0);
  EXPECT_EQ(whole, reads);
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"registry"}) << "no temporary file is left";
}

using kw::testing::ScopedEnv;

// Runs without the fixture, whose folder would hide the default one. The path is worked out on
// each call, so changes to the environment show at once.
TEST(RegistryFolder, FollowsTheConfigurationHome) {
  ScopedEnv xdg("XDG_CONFIG_HOME", "/some/config");
  ScopedEnv home("HOME", "/home/player");
  SetRegistryFolder("");
  EXPECT_EQ(RegistryFilePath(), "/some/config/kwadratorium/registry");
  // A relative setting is not a valid one and falls back to the home folder.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(RegistryFilePath(), "/home/player/.config/kwadratorium/registry");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryFilePath(), "/home/player/.config/kwadratorium/registry");
}

}  // namespace
}  // namespace plat
