// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "model/game_state.h"
#include "resources/strings.h"
#include "storage/saved_game.h"
#include "tests/platform/child_process.h"
#include "tests/platform/emulated_file_system.h"
#include "tests/platform/temp_folder.h"
#include "tests/storage/sample_game.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::DumpBoard;
using testing::DumpGame;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Each test gets a folder of its own, the sample game and a path in that folder. SetUp does not
// create the file, so folder.Names() shows just what the test and the save have left there,
// forgotten temporary files included.
struct GameFileTest : ::testing::Test {
  TempFolder folder;
  GameState game;
  std::string path;
  void SetUp() override {
    testing::FillSampleGame(game);
    path = (folder / "game.kwr").string();
  }
};

TEST(FileMessages, EveryFailureHasItsText) {
  struct Case {
    FileResult result;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {FileResult::kCannotOpenForWriting, "File cannot be opened for writing",
       "Datei kann nicht zum Schreiben geöffnet werden"},
      {FileResult::kWriteError, "Write error", "Fehler beim Schreiben"},
      {FileResult::kCannotOpen, "File cannot be opened", "Datei kann nicht geöffnet werden"},
      {FileResult::kNotValidFile, "This is not a valid file!", "Keine gültige Datei!"},
  };
  for (const Case& c : cases) {
    const std::optional<Text> text = MessageOf(c.result);
    ASSERT_TRUE(text.has_value()) << c.english;
    EXPECT_EQ(TextOf(*text, kLanguageEnglish), c.english);
    EXPECT_EQ(TextOf(*text, kLanguageGerman), c.german);
  }
  // Success has no text, so a caller can take an empty optional as nothing to report.
  EXPECT_FALSE(MessageOf(FileResult::kOk).has_value());
}

TEST_F(GameFileTest, SaveThenLoadGivesTheGameBack) {
  ASSERT_EQ(SaveGameFile(game, path), FileResult::kOk);
  EXPECT_EQ(ReadBytes(path), WriteSavedGame(game));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.kwr"}) << "no temporary file is left";

  GameState loaded;
  // Loading goes into a game already in play, so values the load fails to overwrite would show up
  // below. The board is compared without its flags, because they do not come back from the file,
  // and the clock must keep its earlier value.
  testing::FillGameInPlay(loaded);
  ASSERT_EQ(LoadGameFile(loaded, path), FileResult::kOk);
  EXPECT_EQ(DumpBoard(loaded.board), DumpBoard(testing::Unflagged(game.board)));
  EXPECT_EQ(loaded.solution, game.solution);
  EXPECT_EQ(loaded.selection.col, game.selection.col);
  EXPECT_EQ(loaded.selection.row, game.selection.row);
  EXPECT_EQ(loaded.clock.seconds, 3) << "the clock runs on";
}

TEST_F(GameFileTest, SaveReplacesALongerFileWhole) {
  // The old 5000 bytes are longer than the saved text; writing over them without cutting the file
  // would leave a tail of x.
  WriteBytes(path, std::string(5000, 'x'));
  ASSERT_EQ(SaveGameFile(game, path), FileResult::kOk);
  EXPECT_EQ(ReadBytes(path), WriteSavedGame(game));
}

TEST_F(GameFileTest, ReplacedFileKeepsItsAccessRights) {
  WriteBytes(path, "old");
  // Mode 0640 differs from the 0600 or 0644 a newly created file commonly gets, so it survives
  // only if the save carries it over.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(SaveGameFile(game, path), FileResult::kOk);
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(GameFileTest, SaveThroughALinkWritesTheLinkedFile) {
  const fs::path real = folder / "real.kwr";
  WriteBytes(real, "old");
  fs::create_symlink(real, path);
  ASSERT_EQ(SaveGameFile(game, path), FileResult::kOk);
  // Renaming a finished file onto path would put a regular file in place of the link, so the save
  // has to work on the link's target.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(ReadBytes(real), WriteSavedGame(game));
}

TEST_F(GameFileTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  // The explicit length keeps the bytes after the embedded NUL: 13 characters of text, four
  // escapes and the literal's own closing NUL make 18.
  const std::string old("an older game\0\xff\r\n", 18);
  for (const auto& [step, name] : testing::kFailingSteps) {
    SCOPED_TRACE(name);
    WriteBytes(path, old);
    // Declared inside the loop, so the real calls are back before the next round writes its old
    // file. It has to come before FailAt, because it saves the calls as they are when it is
    // constructed.
    testing::ScopedFileCalls calls;
    testing::FailAt(step);
    EXPECT_EQ(SaveGameFile(game, path), FileResult::kWriteError);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"game.kwr"});

    // The failing call is still in place; now there is no old file to keep, and the save must not
    // leave a half-written one.
    fs::remove(path);
    EXPECT_EQ(SaveGameFile(game, path), FileResult::kWriteError);
    EXPECT_TRUE(folder.Names().empty()) << "a failed first save leaves nothing";
  }
}

TEST_F(GameFileTest, SaveWhereNoFileCanBeWritten) {
  fs::create_directory(folder / "a folder");
  WriteBytes(folder / "a folder" / "inside", "kept");
  const std::string cases[] = {
      (folder / "missing folder" / "game.kwr").string(),
      (folder / "a folder").string(),
      (folder / "a folder/").string(),
      "",
  };
  for (const std::string& target : cases) {
    EXPECT_EQ(SaveGameFile(game, target), FileResult::kCannotOpenForWriting) << target;
  }
  EXPECT_EQ(folder.Names(), std::set<std::string>{"a folder"});
  EXPECT_EQ(ReadBytes(folder / "a folder" / "inside"), "kept");
}

TEST_F(GameFileTest, PathsOfAnyLength) {
  fs::path deep = folder.path;
  // Six folder names of 200 characters, a file name of 244 and the separators make over 1450
  // characters, while each single name stays under the usual limit of 255.
  for (int i = 0; i < 6; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const std::string longPath = (deep / (std::string(240, 'g') + ".kwr")).string();
  ASSERT_GT(longPath.size(), 1400u);
  ASSERT_EQ(SaveGameFile(game, longPath), FileResult::kOk);
  GameState loaded;
  ASSERT_EQ(LoadGameFile(loaded, longPath), FileResult::kOk);
  EXPECT_EQ(loaded.solution, game.solution);
}

TEST_F(GameFileTest, LoadWhatCannotBeOpenedChangesNothing) {
  fs::create_directory(folder / "a folder");
  // On Linux a folder can be opened for reading and fails only at the read, yet it must be
  // reported like a missing file.
  for (const fs::path& target : {folder / "missing.kwr", folder / "a folder"}) {
    GameState g;
    testing::FillGameInPlay(g);
    const std::string before = DumpGame(g);
    EXPECT_EQ(LoadGameFile(g, target.string()), FileResult::kCannotOpen) << target;
    EXPECT_EQ(DumpGame(g), before);
  }
}

TEST_F(GameFileTest, LoadRefusesWhatNoSavedGameCouldBeWithoutReadingItAll) {
  // A good game drowned in blanks past a megabyte, a megabyte and more without a single blank to
  // cut the head at, and a device that never ends.
  ASSERT_EQ(SaveGameFile(game, path), FileResult::kOk);
  // These 1048576 blanks fill the whole head that LoadGameFile looks at, so the good game behind
  // them is not seen.
  WriteBytes(path, std::string(size_t{1} << 20, ' ') + ReadBytes(path));
  const std::string unbroken = (folder / "unbroken.kwr").string();
  WriteBytes(unbroken, std::string((size_t{1} << 20) + 10, 'K'));
  for (const std::string& target : {path, unbroken, std::string("/dev/zero")}) {
    GameState g;
    testing::FillGameInPlay(g);
    const std::string before = DumpGame(g);
    FileResult result = FileResult::kOk;
    // Reading /dev/zero to its end would grow a buffer until memory runs out, which could surface
    // here as an exception.
    EXPECT_NO_THROW(result = LoadGameFile(g, target)) << target;
    EXPECT_EQ(result, FileResult::kNotValidFile) << target;
    EXPECT_EQ(DumpGame(g), before);
  }
}

TEST_F(GameFileTest, SaveRefusesWhatIsNotARegularFileAndLeavesIt) {
  // Opening a FIFO for writing normally waits for a reader, and renaming onto it would replace it;
  // the save must do neither.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(SaveGameFile(game, path), FileResult::kCannotOpenForWriting);
  EXPECT_TRUE(fs::is_fifo(path));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.kwr"});
}

TEST_F(GameFileTest, LoadReadsOnlyTheHeadOfTheFile) {
  const std::string text = WriteSavedGame(game);
  constexpr size_t kHead = size_t{1} << 20;
  // The selected row's digit is the head's last byte; the file goes on with "5", which makes the
  // row a number out of range.
  const std::string body = text.substr(0, text.size() - 1);
  const std::string cut = std::string(kHead - body.size(), '\n') + body + "5 ";
  // Padded in front so that the row's digit is the head's last byte, or the line break after it.
  const std::string rowLast = std::string(kHead - body.size(), '\n') + body + "\n";
  // One line break fewer in front than rowLast: the file is exactly kHead bytes long, and the
  // break that ends the number lies within the head. rowLast has kHead + 1 bytes, and its first
  // kHead are the same as those of cut, so the two must get the same answer.
  const std::string breakLast = std::string(kHead - body.size() - 1, '\n') + body + "\n";
  struct Case {
    const char* name;
    std::string bytes;
    FileResult result;
  };
  const Case cases[] = {
      {"a game followed by megabytes of anything", text + std::string(3 * kHead, '\xff'),
       FileResult::kOk},
      {"a game whose last number is cut at the end of the head", cut, FileResult::kNotValidFile},
      // Whether the file goes on after the head is unknown, so its last number counts as cut.
      {"a game whose last digit is the head's last byte", rowLast, FileResult::kNotValidFile},
      {"a game of exactly the head's size", breakLast, FileResult::kOk},
      {"a small game whose last digit ends the file", body, FileResult::kOk},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    GameState g;
    testing::FillGameInPlay(g);
    EXPECT_EQ(LoadGameFile(g, path), c.result) << c.name;
  }

  // A FIFO is refused at once, writer or not.
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for reading normally waits for a writer, so the load runs in a child process,
  // which hands the result back as an int.
  EXPECT_EQ(testing::InChildProcess([&] {
              GameState g;
              return static_cast<int>(LoadGameFile(g, path));
            }),
            static_cast<int>(FileResult::kNotValidFile));
}

}  // namespace
}  // namespace kw
