// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "tests/platform/child_process.h"
#include "tests/platform/temp_folder.h"
#include "tests/scoped_env.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

// Checks how the five settings travel between the program and the registry, whose file lies in a
// temporary folder found through XDG_CONFIG_HOME. Store and Stored use the registry calls
// directly, so the tests can plant values and inspect them without the code under test. Loading
// starts from the settings in force: a usable stored byte replaces a setting, one out of range is
// ignored but kept, and a missing or unreadable one is written anew. Saving needs a key that
// already exists, which a load creates. The names stand in the same order as the expected values
// and the ranges in the tests.
const char* const kNames[] = {"Skin", "Language", "Numbers", "Double Values", "Wrong Values"};

struct SettingsStoreTest : ::testing::Test {
  testing::TempFolder temp;
  // Declared after the folder because it uses its path; members are built in this order.
  testing::ScopedEnv home{"XDG_CONFIG_HOME", (temp / "config").c_str()};

  // The settings at program start, with the English default set as start-up sets it.
  static Settings AtStart() {
    Settings s;
    s.language = kLanguageEnglish;
    return s;
  }
  // Not a mere read: values that are missing or do not fit are written to the store on the way, so
  // tests look at Stored only after it.
  static Settings Loaded() {
    Settings s = AtStart();
    LoadSettings(s);
    return s;
  }
  static std::string Text(const Settings& s) {
    return std::to_string(s.skin) + " " + std::to_string(s.language) + " " +
           std::to_string(s.clueCount) + " " + std::to_string(s.doubleValuesFlag) + " " +
           std::to_string(s.wrongValuesFlag);
  }
  // A stored value as "type:bytes" (bytes as numbers), or "missing".
  static std::string Stored(const char* name) {
    const std::optional<plat::RegKey> key = plat::RegOpenKey(kSettingsKey);
    if (!key) return "missing";
    uint8_t buffer[16];
    uint32_t size = sizeof buffer;
    uint32_t type = 0;
    if (!plat::RegQueryValue(*key, name, buffer, size, &type)) return "missing";
    std::string s = std::to_string(type) + ":";
    for (uint32_t i = 0; i < size; ++i) s += (i ? "," : "") + std::to_string(buffer[i]);
    return s;
  }
  // Creates the key if needed, which also lets a later SaveSettings write.
  static void Store(const char* name, uint32_t type, std::initializer_list<uint8_t> bytes) {
    const std::optional<plat::RegKey> key = plat::RegCreateKey(kSettingsKey);
    ASSERT_TRUE(key.has_value());
    plat::RegSetValue(*key, name, type, bytes.begin(), static_cast<uint32_t>(bytes.size()));
  }
};

TEST_F(SettingsStoreTest, FirstStartWritesTheValuesInForceAndKeepsThem) {
  struct Case {
    const char* name;
    Settings inForce;
    std::string loaded;
    std::string stored[5];
  };
  // In the second case the low bytes are 1, 0, 30, 1 and 0, all in range. They are what gets
  // stored, while the settings in force keep their full values, such as 286 for the clue count.
  const Case cases[] = {
      {"the defaults", AtStart(), "1 1 42 1 0", {"3:1", "3:1", "3:42", "3:1", "3:0"}},
      // What is written back is not then read as if it had been stored: only the low byte
      // would pass the range check.
      {"values whose low byte alone is in range",
       Settings{257, 256, 256 + 30, 257, 256},
       "257 256 286 257 256",
       {"3:1", "3:0", "3:30", "3:1", "3:0"}},
  };
  for (const Case& c : cases) {
    // Without a store each case is a first start again.
    fs::remove_all(plat::RegistryFilePath());
    Settings s = c.inForce;
    LoadSettings(s);
    EXPECT_EQ(Text(s), c.loaded) << c.name;
    for (int f = 0; f < 5; ++f) EXPECT_EQ(Stored(kNames[f]), c.stored[f]) << c.name;
  }
}

TEST_F(SettingsStoreTest, EveryStoredByteIsTakenOnlyInItsRange) {
  struct Range {
    int lo, hi;
  };
  const Range ranges[] = {{1, 6}, {0, 1}, {24, 80}, {0, 1}, {0, 1}};
  const Settings defaults = AtStart();
  // In the order of the names and ranges, so that one index picks the name, the range and the
  // field.
  const int32_t Settings::*fields[] = {&Settings::skin, &Settings::language, &Settings::clueCount,
                                       &Settings::doubleValuesFlag, &Settings::wrongValuesFlag};
  for (int b = 0; b < 256; ++b) {
    for (const char* name : kNames) Store(name, plat::kRegBinary, {static_cast<uint8_t>(b)});
    const Settings s = Loaded();
    for (int f = 0; f < 5; ++f) {
      // All five values hold the same byte in a round. With 30 only the clue count takes it and
      // the others stay at their defaults; with 1 every one but the clue count takes it.
      const bool taken = b >= ranges[f].lo && b <= ranges[f].hi;
      EXPECT_EQ(s.*fields[f], taken ? b : defaults.*fields[f]) << kNames[f] << " " << b;
      EXPECT_EQ(Stored(kNames[f]), "3:" + std::to_string(b)) << "the stored byte is kept";
    }
  }
}

TEST_F(SettingsStoreTest, OnlyOneByteOfDataCounts) {
  struct Case {
    std::initializer_list<uint8_t> bytes;
    int32_t clueCount;
    std::string stored;
  };
  const Case cases[] = {
      {{30}, 30, "3:30"},
      // Unreadable into one byte: overwritten with the value in force.
      {{30, 0}, 42, "3:42"},
      {{30, 30, 30}, 42, "3:42"},
      // No data reads as the value already in the buffer, which is the one in force.
      {{}, 42, "3:"},
  };
  for (const Case& c : cases) {
    Store("Numbers", plat::kRegBinary, c.bytes);
    // The load has to come first, because it is what overwrites data longer than one byte.
    EXPECT_EQ(Loaded().clueCount, c.clueCount) << c.stored;
    EXPECT_EQ(Stored("Numbers"), c.stored);
  }
}

TEST_F(SettingsStoreTest, AnyRegistryTypeIsAcceptedForOneByte) {
  for (uint32_t type : {0u, 1u, 4u, 7u, 0xFFFFFFFFu}) {
    Store("Numbers", type, {50});
    EXPECT_EQ(Loaded().clueCount, 50) << type;
    EXPECT_EQ(Stored("Numbers"), std::to_string(type) + ":50") << "not rewritten";
  }
}

TEST_F(SettingsStoreTest, SettingsSurviveARestart) {
  // This first load creates the key; without it the save below would store nothing.
  Settings s = Loaded();
  s.skin = 4;
  s.language = kLanguageGerman;
  s.clueCount = 30;
  s.doubleValuesFlag = 0;
  s.wrongValuesFlag = 1;
  SaveSettings(s);
  // Every field differs from its default of 1 1 42 1 0, so a setting that was not saved would
  // show.
  EXPECT_EQ(Text(Loaded()), "4 0 30 0 1");
  EXPECT_EQ(Stored("Numbers"), "3:30");
}

TEST_F(SettingsStoreTest, SaveWithoutAKeyStoresNothing) {
  Settings s = AtStart();
  s.clueCount = 30;
  // Nothing has been loaded, so no key exists, and saving must not create one.
  SaveSettings(s);
  EXPECT_FALSE(fs::exists(plat::RegistryFilePath()));
  EXPECT_EQ(Loaded().clueCount, 42);
}

TEST_F(SettingsStoreTest, BrokenStoreGivesDefaultsAndIsMendedByTheNextSave) {
  // Both values are valid and differ from the defaults, so a broken store that was read in part
  // would not give 1 1 42 1 0.
  Store("Numbers", plat::kRegBinary, {30});
  Store("Skin", plat::kRegBinary, {5});
  const std::string sound = testing::ReadBytes(plat::RegistryFilePath());
  struct Case {
    const char* name;
    std::string bytes;  // empty with folder: an empty folder in place of the file
    bool folder;
  };
  const Case cases[] = {
      {"truncated", sound.substr(0, sound.size() - 3), false},
      {"empty", "", false},
      {"garbage", "\x89PNG\r\n\x1a\n not a store at all \xff", false},
      {"a folder where the file belongs", "", true},
  };
  for (const Case& c : cases) {
    // The round before left a store behind, and the last case needs a folder under the same name.
    fs::remove_all(plat::RegistryFilePath());
    if (c.folder) {
      fs::create_directories(plat::RegistryFilePath());
    } else {
      testing::WriteBytes(plat::RegistryFilePath(), c.bytes);
    }
    Settings s = Loaded();
    EXPECT_EQ(Text(s), "1 1 42 1 0") << c.name;
    // The load has already put a sound store in place of the broken one, before anything is saved.
    EXPECT_EQ(Stored("Numbers"), "3:42") << c.name;
    s.clueCount = 36;
    SaveSettings(s);
    EXPECT_EQ(Text(Loaded()), "1 1 36 1 0") << c.name;
  }
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenKeepsTheSettingsInForce) {
  // A folder with something in it cannot be cleared away to make room for the store.
  fs::create_directories(fs::path(plat::RegistryFilePath()) / "something");
  Settings s = AtStart();
  // A skin other than the default tells the settings in force apart from defaults filled in by the
  // load.
  s.skin = 3;
  LoadSettings(s);
  EXPECT_EQ(Text(s), "3 1 42 1 0");
  SaveSettings(s);
  EXPECT_TRUE(fs::is_directory(fs::path(plat::RegistryFilePath()) / "something"));
}

TEST_F(SettingsStoreTest, AStoreThatIsAFIFOGivesTheSettingsInForceAndStays) {
  fs::create_directories(fs::path(plat::RegistryFilePath()).parent_path());
  ASSERT_EQ(mkfifo(plat::RegistryFilePath().c_str(), 0600), 0);
  // Opening a FIFO could block for good. The 3 comes back only if both the load and the save
  // returned and the skin in force was kept.
  EXPECT_EQ(testing::InChildProcess([] {
              Settings s = AtStart();
              s.skin = 3;
              LoadSettings(s);
              SaveSettings(s);
              return s.skin;
            }),
            3);
  EXPECT_TRUE(fs::is_fifo(plat::RegistryFilePath()));
}

}  // namespace
}  // namespace kw
