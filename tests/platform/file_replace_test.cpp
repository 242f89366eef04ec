// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Replacing and reading files where the name may stand for anything: a FIFO, a device, a link
// to nowhere, a folder where no new file can be made, a writer killed at any instant.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_read.h"
#include "tests/open_descriptors.h"
#include "tests/platform/child_process.h"
#include "tests/platform/emulated_file_system.h"
#include "tests/platform/temp_folder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using kw::testing::AsOtherUser;
using kw::testing::InChildProcess;
using kw::testing::kOtherUser;
using kw::testing::ReadBytes;
using kw::testing::ScopedFileCalls;
using kw::testing::TempFolder;
using kw::testing::WriteBytes;

// The temporary files in a folder.
int Leftovers(const fs::path& folder) {
  int n = 0;
  for (const std::string& name : kw::testing::NamesIn(folder))
    n += name.starts_with(TemporaryPrefix());
  return n;
}

mode_t TypeOf(const fs::path& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & S_IFMT;
}

struct FileReplaceTest : ::testing::Test {
  TempFolder folder;
  ScopedFileCalls calls;

  // Replaces an old file in a child process, where the injected calls live; its result counts
  // only when they did what the test planned. Afterwards the folder holds the new file alone.
  void ExpectReplacedLeavingOnlyTheTarget(const std::function<bool()>& planned) {
    const fs::path target = folder / "target";
    WriteBytes(target, "old bytes");
    EXPECT_EQ(InChildProcess(
                  [&] {
                    const ReplaceResult result = ReplaceFile(target.string(), "new bytes");
                    return planned() ? static_cast<int>(result) : 98;
                  },
                  5),
              static_cast<int>(ReplaceResult::kOk));
    EXPECT_EQ(ReadBytes(target), "new bytes");
    EXPECT_EQ(kw::testing::NamesIn(folder.path), std::set<std::string>{"target"});
  }
};

// Runs `work` in a child process as an ordinary user: as this one, or as another where this one
// is privileged.
int AsOrdinaryUser(const std::function<int()>& work) {
  return geteuid() == 0 ? AsOtherUser(work) : InChildProcess(work);
}

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Saving again and again leaves no descriptor of its own open and closes none of the program's
// others, its standard input among them.
TEST_F(FileReplaceTest, ContentsOfAnyLengthReplaceLongerOnes) {
  ASSERT_TRUE(kw::testing::KeepStandardInputOpen());
  const kw::testing::DescriptorCount descriptors;
  const fs::path target = folder / "target";
  for (const std::string& bytes :
       {std::string(), std::string("x"), std::string("xy"), std::string(100000, 'z')}) {
    WriteBytes(target, std::string(200000, 'o'));
    EXPECT_EQ(ReplaceFile(target.string(), bytes), ReplaceResult::kOk) << bytes.size();
    EXPECT_EQ(ReadBytes(target), bytes) << bytes.size();
  }
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
  EXPECT_EQ(descriptors.Closed(), std::set<int>{});
}

// What the disk answers while the bytes are written: an interrupted or short write goes on where
// it stopped, and a failed one is reported, not tried again for ever, with the old bytes kept.
TEST_F(FileReplaceTest, ShortWritesGoOnAndAFailedOneIsReported) {
  static int writes;
  const struct {
    const char* name;
    ssize_t (*pwrite)(int, const void*, size_t, off_t);
    ReplaceResult result;
  } cases[] = {
      {"interrupted, then a little at a time",
       [](int fd, const void* bytes, size_t size, off_t at) -> ssize_t {
         if (writes++ % 2 == 0) {
           errno = EINTR;
           return -1;
         }
         return ::pwrite(fd, bytes, std::min<size_t>(size, 1000), at);
       },
       ReplaceResult::kOk},
      {"the disk full after the first bytes",
       [](int fd, const void* bytes, size_t size, off_t at) -> ssize_t {
         if (at > 0) {
           errno = ENOSPC;
           return -1;
         }
         return ::pwrite(fd, bytes, std::min<size_t>(size, 1000), at);
       },
       ReplaceResult::kWriteError},
  };
  const fs::path target = folder / "target";
  const std::string bytes(5000, 'n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(target, "old bytes");
    writes = 0;
    Calls().pwrite = c.pwrite;
    EXPECT_EQ(
        InChildProcess([&] { return static_cast<int>(ReplaceFile(target.string(), bytes)); }, 5),
        static_cast<int>(c.result));
    EXPECT_EQ(ReadBytes(target), c.result == ReplaceResult::kOk ? bytes : "old bytes");
    EXPECT_EQ(Leftovers(folder.path), 0);
  }
}

// Where the file system has unnamed files, the folder never holds a named one while the bytes
// are written, so a writer killed then leaves nothing behind.
TEST_F(FileReplaceTest, AWriterKilledWhileWritingLeavesNoFile) {
  const int probe = open(folder.path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  close(probe);
  const fs::path target = folder / "target";
  WriteBytes(target, "old bytes");
  Calls().pwrite = [](int, const void*, size_t, off_t) -> ssize_t { return raise(SIGKILL); };
  EXPECT_EQ(InChildProcess([&] { return static_cast<int>(ReplaceFile(target.string(), "new")); }),
            -1);
  EXPECT_EQ(kw::testing::NamesIn(folder.path), std::set<std::string>{"target"});
  EXPECT_EQ(ReadBytes(target), "old bytes");
}

// Anyone who may read the folder may lock a new named temporary file before its writer does:
// here the next `squats` new files are locked from another open file before the writer gets there.
int squats;
int SquattedLock(int fd, int operation) {
  if (squats > 0) {
    --squats;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int other = open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (other < 0 || ::flock(other, LOCK_SH) != 0) return -1;
  }
  return ::flock(fd, operation);
}

// The writer takes another name instead of waiting for ever.
TEST_F(FileReplaceTest, ANamedTemporaryFileLockedByAnotherIsPassedOver) {
  kw::testing::EmulateFat();
  squats = 3;
  Calls().flock = SquattedLock;
  ExpectReplacedLeavingOnlyTheTarget([] { return squats == 0; });
}

// Past this user's own names, which others hold here, the writer goes on under random names of
// the same form, a new one each time: a file left behind says whose it is.
TEST_F(FileReplaceTest, PastTheUsersOwnNamesTemporaryNamesAreRandomButOfTheSameForm) {
  kw::testing::EmulateFat();
  constexpr int kRandomNames = 3;
  squats = kTemporarySlots + kRandomNames;
  Calls().flock = SquattedLock;
  static std::vector<std::string> tried;
  static int (*openNew)(const char*, int, mode_t);
  openNew = Calls().openNew;
  Calls().openNew = [](const char* path, int flags, mode_t mode) {
    tried.emplace_back(path);
    return openNew(path, flags, mode);
  };
  const std::string folderName = folder.path.string() + "/";
  const std::string head = folderName + TemporaryPrefix();
  const auto ofTheForm = [&](const std::string& name) {
    return name.starts_with(head) && name.ends_with(".tmp") && name.size() == head.size() + 20 &&
           name.find_first_not_of("0123456789abcdef", head.size()) == head.size() + 16;
  };
  // The child process answers whether the names it tried were these.
  ExpectReplacedLeavingOnlyTheTarget([&] {
    if (squats != 0 || tried.size() != kTemporarySlots + kRandomNames + 1) return false;
    for (int k = 0; k < kTemporarySlots; ++k)
      if (tried[k] != folderName + TemporarySlotName(k)) return false;
    const std::set<std::string> random(tried.begin() + kTemporarySlots, tried.end());
    return random.size() == kRandomNames + 1 &&
           std::all_of(random.begin(), random.end(), ofTheForm);
  });
}

// Where every new name is taken, the writer gives up on temporary files after a while: a file
// that is there is written in place, a new one is not made, and no temporary file is left.
TEST_F(FileReplaceTest, AWriterWhoseEveryTemporaryFileIsTakenGivesUpOnThem) {
  constexpr int kEveryName = 1 << 30;
  kw::testing::EmulateFat();
  Calls().flock = SquattedLock;
  squats = kEveryName;
  ExpectReplacedLeavingOnlyTheTarget([] { return squats < kEveryName; });
  squats = kEveryName;
  const fs::path fresh = folder / "fresh";
  EXPECT_EQ(InChildProcess([&] { return static_cast<int>(ReplaceFile(fresh.string(), "new")); }, 5),
            static_cast<int>(ReplaceResult::kCannotOpen));
  EXPECT_EQ(kw::testing::NamesIn(folder.path), std::set<std::string>{"target"});
}

// Where the second lock on a named temporary file fails, the file is given up and the target
// written in place: no temporary file is left behind.
TEST_F(FileReplaceTest, ATemporaryFileThatCannotBeHeldIsRemoved) {
  kw::testing::EmulateFat();
  static int locks;
  locks = 0;
  Calls().flock = [](int fd, int operation) {
    if (++locks == 2) {
      errno = ENOLCK;
      return -1;
    }
    return ::flock(fd, operation);
  };
  ExpectReplacedLeavingOnlyTheTarget([] { return locks == 2; });
}

// Another user saves over a file of this one that anyone may write: it stays this user's file,
// in a sticky folder as in any other, and the temporary file given up for it goes.
TEST_F(FileReplaceTest, AFileOfAnotherUserKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::others_exec);
  for (const auto& c : {std::pair{01777, false}, {0777, false}, {01777, true}}) {
    const mode_t shared = c.first;
    const bool fat = c.second;
    SCOPED_TRACE(std::to_string(shared) + (fat ? ", FAT" : ""));
    const fs::path inside = folder / "shared";
    fs::create_directory(inside);
    chmod(inside.c_str(), shared);
    const fs::path game = inside / "game";
    WriteBytes(game, "old bytes, longer than the new ones");
    chmod(game.c_str(), 0666);
    EXPECT_EQ(AsOtherUser([&] {
                if (fat) kw::testing::EmulateFat();
                return static_cast<int>(ReplaceFile(game.string(), "new"));
              }),
              static_cast<int>(ReplaceResult::kOk));
    EXPECT_EQ(ReadBytes(game), "new");
    EXPECT_EQ(StatOf(game).st_uid, 0u);
    EXPECT_EQ(StatOf(game).st_mode & 07777, 0666u);
    EXPECT_EQ(kw::testing::NamesIn(inside), std::set<std::string>{"game"});
    fs::remove_all(inside);
  }
}

// In a sticky folder anyone may write, a link is followed only when it is the saving user's or
// the folder owner's, as the kernel does where it guards such folders: a link that stands for the
// file, and one that stands for a folder on the way to it (another user's link to this user's
// folder), whatever the kernel's own setting.
TEST_F(FileReplaceTest, LinksInSharedFoldersAreFollowedOnlyWhereTheKernelWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  struct Case {
    mode_t folderMode;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {01777, kOtherUser, false},
      {01777, 0, true},
      {0777, kOtherUser, true},
      {01755, kOtherUser, true},
  };
  const struct {
    const char* linkTo;  // in the user's own folder
    const char* saved;   // the name saved, in the shared folder
  } ways[] = {{"game", "link"}, {"", "link/game"}, {"", "link/./game"}};
  const fs::path mine = folder / "mine";
  fs::create_directory(mine);
  for (const auto& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << way.saved << " " << std::oct << c.folderMode << " "
                                      << std::dec << c.linkOwner);
      WriteBytes(mine / "game", "old bytes");
      const fs::path inside = folder / "shared";
      fs::create_directory(inside);
      chmod(inside.c_str(), c.folderMode);
      fs::create_symlink(mine / way.linkTo, inside / "link");
      ASSERT_EQ(lchown((inside / "link").c_str(), c.linkOwner, c.linkOwner), 0);
      EXPECT_EQ(ReplaceFile((inside / way.saved).string(), "new bytes"),
                c.followed ? ReplaceResult::kOk : ReplaceResult::kCannotOpen);
      EXPECT_EQ(ReadBytes(mine / "game"), c.followed ? "new bytes" : "old bytes");
      EXPECT_EQ(kw::testing::NamesIn(mine), std::set<std::string>{"game"});
      EXPECT_TRUE(fs::is_symlink(inside / "link"));
      const std::optional<FollowedPath> followed = FollowLinks((inside / way.saved).string());
      EXPECT_EQ(followed.has_value(), c.followed);
      if (followed) {
        EXPECT_EQ(followed->path, (mine / "game").string());
        EXPECT_TRUE(followed->throughLink);
      }
      fs::remove_all(inside);
    }
  }
}

// The path that is written, with every link in it followed and ".." taken as the kernel takes
// it: from the folder a link leads to, not from the name before it.
TEST_F(FileReplaceTest, EveryLinkInAPathIsFollowedAsTheKernelFollowsIt) {
  fs::create_directories(folder / "a" / "b");
  fs::create_symlink("a/b", folder / "to b");
  fs::create_symlink(folder / "a", folder / "to a");
  fs::create_symlink("../../b", folder / "a" / "b" / "up");
  WriteBytes(folder / "file", "");
  const struct {
    std::string name;
    std::optional<std::string> written;  // below the folder; nullopt: refused
    bool throughLink;
  } cases[] = {
      {"a/b/game", "a/b/game", false},          {"a/./b/../b/game", "a/b/game", false},
      {"to b/game", "a/b/game", true},          {"to b/../game", "a/game", true},
      {"to a/b/up/game", "b/game", true},       {"file/../game", std::nullopt, false},
      {"missing/../game", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<FollowedPath> followed = FollowLinks((folder / c.name).string());
    ASSERT_EQ(followed.has_value(), c.written.has_value());
    if (!followed) {
      EXPECT_EQ(ReplaceFile((folder / c.name).string(), "x"), ReplaceResult::kCannotOpen);
      continue;
    }
    EXPECT_EQ(followed->path, (folder / *c.written).string());
    EXPECT_EQ(followed->throughLink, c.throughLink);
  }
  EXPECT_EQ(FollowLinks("/../tmp")->path, "/tmp");
  EXPECT_EQ(FollowLinks(""), std::nullopt);
}

// Before each save the folder is swept of the temporary files this user's killed writers left
// under the names a writer tries first. Anything else stays: a file a writer still holds, what
// is no regular file, another user's file, and names this user's writers do not sweep.
TEST_F(FileReplaceTest, TheSweepBeforeASaveTakesOnlyThisUsersLeftovers) {
  // The first name stays taken, so the writer names its file with another.
  WriteBytes(folder / TemporarySlotName(0), "at work");
  WriteBytes(folder / TemporarySlotName(1), "killed");
  const int held = open((folder / TemporarySlotName(0)).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(mkfifo((folder / TemporarySlotName(2)).c_str(), 0600), 0);
  fs::create_directory(folder / TemporarySlotName(3));
  std::set<std::string> left = {"target",
                                TemporarySlotName(0),
                                TemporarySlotName(2),
                                TemporarySlotName(3),
                                TemporaryPrefix() + "0123456789abcdef.tmp",
                                "a.tmp"};
  if (geteuid() == 0) {
    WriteBytes(folder / TemporarySlotName(4), "another user's");
    ASSERT_EQ(chown((folder / TemporarySlotName(4)).c_str(), kOtherUser, kOtherUser), 0);
    left.insert(TemporarySlotName(4));
  }
  for (const std::string& name : left) {
    if (!fs::exists(folder / name)) WriteBytes(folder / name, "someone else's");
  }
  const std::map<std::string, mode_t> types = [&] {
    std::map<std::string, mode_t> t;
    for (const std::string& name : left) t[name] = TypeOf(folder / name);
    return t;
  }();
  for (const bool fat : {false, true}) {
    SCOPED_TRACE(fat ? "FAT" : "here");
    EXPECT_EQ(InChildProcess([&] {
                if (fat) kw::testing::EmulateFat();
                return static_cast<int>(ReplaceFile((folder / "target").string(), "new bytes"));
              }),
              static_cast<int>(ReplaceResult::kOk));
    EXPECT_EQ(ReadBytes(folder / "target"), "new bytes");
    EXPECT_EQ(kw::testing::NamesIn(folder.path), left);
    for (const std::string& name : left) EXPECT_EQ(TypeOf(folder / name), types.at(name)) << name;
  }
  EXPECT_EQ(ReadBytes(folder / TemporarySlotName(0)), "at work");
  close(held);
}

// An ordinary user's saves go through an unnamed file too. Naming it by its descriptor takes a
// privilege on older kernels, and on newer ones too where the file was opened under other
// credentials than the caller's: then it is named through /proc instead.
TEST_F(FileReplaceTest, AnOrdinaryUsersFilesAreReplacedAndMade) {
  const int probe = open(folder.path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  close(probe);
  const struct {
    const char* name;
    int (*openUnnamed)(const char*, int, mode_t);
  } kernels[] = {
      {"this kernel", Calls().openUnnamed},
      {"one that names by descriptor only for the privileged",
       [](const char* where, int flags, mode_t mode) {
         const int fd = open(where, O_TMPFILE | flags, mode);
         // Credentials renewed are no longer those the file was opened under.
         if (fd >= 0 && setgid(getgid()) != 0) return close(fd), errno = EPERM, -1;
         return fd;
       }},
  };
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.path.c_str(), kOtherUser, kOtherUser), 0);
  }
  for (const auto& kernel : kernels) {
    SCOPED_TRACE(kernel.name);
    const fs::path game = folder / "game", fresh = folder / "fresh";
    WriteBytes(game, "old bytes");
    fs::remove(fresh);
    if (geteuid() == 0) {
      ASSERT_EQ(chown(game.c_str(), kOtherUser, kOtherUser), 0);
    }
    for (const fs::path& path : {game, fresh}) {
      EXPECT_EQ(AsOrdinaryUser([&] {
                  Calls().openUnnamed = kernel.openUnnamed;
                  return static_cast<int>(ReplaceFile(path.string(), "new"));
                }),
                static_cast<int>(ReplaceResult::kOk))
          << path;
      EXPECT_EQ(ReadBytes(path), "new") << path;
    }
    EXPECT_EQ(kw::testing::NamesIn(folder.path), (std::set<std::string>{"game", "fresh"}));
  }
}

// Besides what is there, names that stand for no file: one through a file as if it were a
// folder, and one with a zero byte, which the system would take for the shorter name before it.
TEST_F(FileReplaceTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  // And one another program reads: a writer that came and went would end its reading.
  ASSERT_EQ(mkfifo((folder / "read fifo").c_str(), 0600), 0);
  const int reader = open((folder / "read fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  fs::create_symlink("fifo", folder / "link to fifo");
  fs::create_symlink("loop", folder / "loop");
  fs::create_directory(folder / "folder");
  WriteBytes(folder / "a file", "a file's bytes");
  WriteBytes(folder / "game", "a game's bytes");
  std::vector<std::string> names = {"fifo", "read fifo", "link to fifo", "loop", "folder"};
  // A device node of our own, the same device as /dev/full, where this user may make one.
  if (mknod((folder / "device").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
    names.push_back("device");
  }
  std::map<std::string, mode_t> types;
  for (const std::string& name : names) types[name] = TypeOf(folder / name);
  std::vector<std::string> refused = names;
  refused.push_back("a file/game.kwr");
  refused.push_back(std::string("game\0.kwr", 9));
  const kw::testing::DescriptorCount descriptors;
  for (const std::string& name : refused) {
    EXPECT_EQ(ReplaceFile((folder / name).string(), "new bytes"), ReplaceResult::kCannotOpen)
        << name;
  }
  for (const std::string& name : names) {
    const FileHead head = ReadFileHead((folder / name).string(), 100);
    EXPECT_NE(head.outcome, ReadOutcome::kRead) << name << " reads as nothing, without blocking";
  }
  for (const std::string& name : names) EXPECT_EQ(TypeOf(folder / name), types[name]) << name;
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{}) << "no refusal keeps a descriptor";
  pollfd reading = {reader, POLLIN, 0};
  EXPECT_EQ(poll(&reading, 1, 0), 0) << "the FIFO's reader saw no writer and has nothing to read";
  close(reader);
  EXPECT_EQ(ReadBytes(folder / "a file"), "a file's bytes");
  EXPECT_EQ(ReadBytes(folder / "game"), "a game's bytes");
  names.push_back("a file");
  names.push_back("game");
  EXPECT_EQ(kw::testing::NamesIn(folder.path), std::set<std::string>(names.begin(), names.end()));
}

// A new file is made as any new file of the user's is: readable and writable as the user's mask
// allows. A file replaced keeps the rights it had, whatever the mask. Both with a temporary file
// and without one.
TEST_F(FileReplaceTest, ANewFileTakesTheUsersMaskAndAnOldOneKeepsItsRights) {
  for (const bool fat : {false, true}) {
    const fs::path game = folder / (fat ? "without a temporary file" : "game");
    const auto replace = [&](mode_t mask) {
      return InChildProcess([&] {
        if (fat) kw::testing::EmulateFat();
        umask(mask);
        return static_cast<int>(ReplaceFile(game.string(), "new bytes"));
      });
    };
    EXPECT_EQ(replace(027), static_cast<int>(ReplaceResult::kOk));
    EXPECT_EQ(StatOf(game).st_mode & 07777, 0640u) << game;
    chmod(game.c_str(), 0664);
    EXPECT_EQ(replace(077), static_cast<int>(ReplaceResult::kOk));
    EXPECT_EQ(StatOf(game).st_mode & 07777, 0664u) << game;
  }
}

TEST_F(FileReplaceTest, ALinkToNowhereGetsItsFileMade) {
  fs::create_directory(folder / "games");
  fs::create_symlink("games/saved", folder / "link");
  ASSERT_EQ(ReplaceFile((folder / "link").string(), "new bytes"), ReplaceResult::kOk);
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(ReadBytes(folder / "games" / "saved"), "new bytes");
}

// A file that loads through a chain of links saves through it too: as many links are followed
// as the kernel follows, and one more is refused by both.
TEST_F(FileReplaceTest, AChainOfLinksIsFollowedAsFarAsTheKernelFollowsIt) {
  const fs::path target = folder / "target";
  WriteBytes(target, "old bytes");
  fs::path last = target;
  for (int n = 1; n <= 41; ++n) {
    const fs::path link = folder / ("link " + std::to_string(n));
    fs::create_symlink(last.filename(), link);
    last = link;
  }
  EXPECT_EQ(ReadFileHead((folder / "link 40").string(), 100).outcome, ReadOutcome::kRead);
  EXPECT_EQ(ReplaceFile((folder / "link 40").string(), "new bytes"), ReplaceResult::kOk);
  EXPECT_EQ(ReadBytes(target), "new bytes");
  EXPECT_NE(ReadFileHead((folder / "link 41").string(), 100).outcome, ReadOutcome::kRead);
  EXPECT_EQ(ReplaceFile((folder / "link 41").string(), "newer bytes"), ReplaceResult::kCannotOpen);
  EXPECT_EQ(ReadBytes(target), "new bytes");
  EXPECT_TRUE(fs::is_symlink(folder / "link 40"));
  EXPECT_EQ(Leftovers(folder.path), 0);
}

TEST_F(FileReplaceTest, HeadsOfFiles) {
  WriteBytes(folder / "short", "abc");
  WriteBytes(folder / "long", std::string(5000, 'x'));
  WriteBytes(folder / "exact", std::string(100, 'y'));
  struct Case {
    std::string name;
    ReadOutcome outcome;
    std::string bytes;
    bool whole;
  };
  const Case cases[] = {
      {"short", ReadOutcome::kRead, "abc", true},
      {"exact", ReadOutcome::kRead, std::string(100, 'y'), true},
      {"long", ReadOutcome::kRead, std::string(100, 'x'), false},
      {"missing", ReadOutcome::kMissing, "", false},
  };
  for (const Case& c : cases) {
    const FileHead head = ReadFileHead((folder / c.name).string(), 100);
    EXPECT_EQ(head.outcome, c.outcome) << c.name;
    EXPECT_EQ(head.bytes, c.bytes) << c.name;
    if (c.outcome == ReadOutcome::kRead) {
      EXPECT_EQ(head.whole, c.whole) << c.name;
    }
  }
  EXPECT_EQ(ReadFileHead("/dev/zero", 100).outcome, ReadOutcome::kNotAFile);
}

TEST_F(FileReplaceTest, AFIFOWithAWriterThatNeverWritesIsNotWaitedFor) {
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer holds it open without writing: a read that opened it would wait for ever.
  const pid_t writer = fork();
  if (writer == 0) {
    alarm(20);
    const int fd = open(fifo.c_str(), O_WRONLY);
    pause();
    _exit(fd >= 0 ? 0 : 1);
  }
  const int outcome = InChildProcess(
      [&] { return static_cast<int>(ReadFileHead(fifo.string(), 1 << 20).outcome); });
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(outcome, static_cast<int>(ReadOutcome::kNotAFile));
}

// Where no new file can be made beside it, a file this user may write is written in place, and
// every failure of that is reported. Run as an ordinary user, since a privileged one may make
// files anywhere.
TEST_F(FileReplaceTest, WrittenInPlaceWhereTheFolderTakesNoNewFile) {
  const fs::path locked = folder / "locked";
  fs::create_directory(locked);
  WriteBytes(locked / "game", "old bytes, longer than the new ones");
  WriteBytes(locked / "read-only", "old");
  fs::permissions(locked / "game", fs::perms::all);
  fs::permissions(locked / "read-only", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::others_exec);
  EXPECT_EQ(AsOrdinaryUser([&] {
              return static_cast<int>(ReplaceFile((locked / "game").string(), "new bytes"));
            }),
            static_cast<int>(ReplaceResult::kOk));
  EXPECT_EQ(ReadBytes(locked / "game"), "new bytes");
  EXPECT_EQ(AsOrdinaryUser([&] {
              return static_cast<int>(ReplaceFile((locked / "new game").string(), "new bytes"));
            }),
            static_cast<int>(ReplaceResult::kCannotOpen));
  EXPECT_EQ(AsOrdinaryUser([&] {
              return static_cast<int>(ReplaceFile((locked / "read-only").string(), "new"));
            }),
            static_cast<int>(ReplaceResult::kCannotOpen));
  EXPECT_EQ(ReadBytes(locked / "read-only"), "old");
  EXPECT_EQ(kw::testing::NamesIn(locked), (std::set<std::string>{"game", "read-only"}));

  for (const auto& [step, name] : kw::testing::kFailingSteps) {
    if (step == kw::testing::FailingStep::kRename) continue;  // written in place: nothing renamed
    kw::testing::ScopedFileCalls calls;
    kw::testing::NoTemporaryFiles();
    kw::testing::FailAt(step);
    EXPECT_EQ(ReplaceFile((locked / "game").string(), "bytes"), ReplaceResult::kWriteError) << name;
  }
  fs::permissions(locked, fs::perms::owner_all);
}

// A writer killed at any instant leaves the old bytes or the new ones, and the next write clears
// away any temporary file it left.
TEST_F(FileReplaceTest, AWriterKilledAtAnyInstant) {
  const fs::path target = folder / "target";
  // Large enough that writing takes many pages, so a kill could tear a file written in place.
  const std::string a(120000, 'a'), b(40000, 'b');
  std::mt19937 random(7);
  // Without unnamed files, also while another writer holds the first name: the writer takes the
  // next, never the target itself.
  for (const auto& [fat, firstHeld] : {std::pair{false, false}, {true, false}, {true, true}}) {
    SCOPED_TRACE(std::string(fat ? "FAT" : "here") + (firstHeld ? ", the first name held" : ""));
    if (fat) kw::testing::EmulateFat();
    const fs::path first = folder / TemporarySlotName(0);
    int held = -1;
    if (firstHeld) {
      WriteBytes(first, "at work");
      held = open(first.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(flock(held, LOCK_EX), 0);
    }
    WriteBytes(target, a);
    int leftoversSeen = 0;
    for (int kill = 0; kill < 150; ++kill) {
      const pid_t writer = fork();
      if (writer == 0) {
        for (int i = 0;; ++i) ReplaceFile(target.string(), i % 2 ? a : b);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      ::kill(writer, SIGKILL);
      waitpid(writer, nullptr, 0);
      const std::string now = ReadBytes(target);
      ASSERT_TRUE(now == a || now == b) << "after kill " << kill << ": " << now.size() << " bytes";
      leftoversSeen += Leftovers(folder.path) > 0;
    }
    ASSERT_EQ(ReplaceFile(target.string(), a), ReplaceResult::kOk);
    if (firstHeld) {
      close(held);
      fs::remove(first);
    }
    EXPECT_EQ(kw::testing::NamesIn(folder.path), std::set<std::string>{"target"})
        << leftoversSeen << " kills left a temporary file for a moment";
  }
}

}  // namespace
}  // namespace plat
