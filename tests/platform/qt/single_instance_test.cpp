// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Finding a running copy by window class and title, and deciding which copy runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/platform/qt/platform_fixture.h"
#include "tests/scoped_env.h"

extern char** environ;

namespace plat_test {
namespace {

class SingleInstanceTest : public PlatformTest {};

namespace fs = std::filesystem;
constexpr uid_t kOtherUser = 65534;  // nobody

using kw::testing::ScopedEnv;

// A folder that anyone may write, as the temporary folder is, removed afterwards.
struct SharedFolder {
  fs::path path;
  SharedFolder() {
    std::string pattern = (fs::temp_directory_path() / "kw-shared-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    chmod(path.c_str(), 01777);
  }
  ~SharedFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A process of its own that runs `work`, tells it is done, and waits to be killed.
struct Holder {
  pid_t pid = -1;
  explicit Holder(const std::function<void()>& work) {
    int done[2];
    if (pipe(done) != 0) return;
    pid = fork();
    if (pid == 0) {
      alarm(30);
      work();
      _exit(write(done[1], "x", 1) == 1 ? (pause(), 0) : 1);
    }
    char x;
    close(done[1]);
    if (read(done[0], &x, 1) != 1) pid = -1;
    close(done[0]);
  }
  ~Holder() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// Another user made the folder this user's copies would use in the temporary folder, and the lock
// file they used to take in the temporary folder itself, and holds a lock on it for ever. This
// copy runs all the same, at once, and takes no lock in the other user's folder.
TEST_F(SingleInstanceTest, AnotherUserCannotHoldTheNameInTheTemporaryFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  SharedFolder tmp;
  ScopedEnv tmpdir("TMPDIR", tmp.path.c_str());
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  plat::testing::ShareInstanceSession("squatted");
  const fs::path squatted = tmp.path / ("kw-" + std::to_string(getuid()));
  const fs::path lock =
      tmp.path / ("kw-" + std::to_string(getuid()) + "-squatted-SquatClass-Squat.lock");
  Holder squatter([&] {
    if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) return;
    umask(0);
    mkdir(squatted.c_str(), 0777);
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0666);
    flock(fd, LOCK_SH);
  });
  ASSERT_GT(squatter.pid, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plat::FindWindow("SquatClass", "Squat"), plat::kNone);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(fs::is_empty(squatted));

  // Without the other user's folder, the copy makes its own, for nobody else.
  fs::remove_all(squatted);
  plat::RegisterWindowClass({"SquatClass", &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow("SquatClass", "Squat");
  ASSERT_NE(w, plat::kNone);
  struct stat st {};
  ASSERT_EQ(lstat(squatted.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_FALSE(fs::is_empty(squatted)) << "the lock and the socket are in it";
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  plat::testing::ShareInstanceSession("");
}

// A copy that holds the name but never answers cannot be brought to the front: the caller
// learns it, so the player can be told.
TEST_F(SingleInstanceTest, ACopyThatHoldsTheNameButDoesNotAnswerIsReported) {
  plat::testing::ShareInstanceSession("mute-" + std::to_string(getpid()));
  plat::testing::SetInstanceListenWait(100);
  Holder mute([] { plat::FindWindow("MuteClass", "Mute"); });
  ASSERT_GT(mute.pid, 0);
  const plat::Handle found = plat::FindWindow("MuteClass", "Mute");
  EXPECT_NE(found, plat::kNone);
  EXPECT_FALSE(plat::SetForegroundWindow(found));
  plat::testing::SetInstanceListenWait(0);
  plat::testing::ShareInstanceSession("");
}

TEST_F(SingleInstanceTest, RunningWindowIsFoundByClassAndTitleUntilItIsDestroyed) {
  const std::string cls = "SingleInstanceClass";
  const std::string title = "Single instance / test";
  EXPECT_EQ(plat::FindWindow(cls, title), plat::kNone);
  plat::RegisterWindowClass({cls, &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow(cls, title);
  ASSERT_NE(w, plat::kNone);
  const plat::Handle found = plat::FindWindow(cls, title);
  EXPECT_NE(found, plat::kNone);
  EXPECT_EQ(plat::FindWindow(cls, "Another title"), plat::kNone);
  EXPECT_EQ(plat::FindWindow("AnotherClass", title), plat::kNone);
  plat::SetForegroundWindow(found);
  plat::testing::ProcessEvents();
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  EXPECT_EQ(plat::FindWindow(cls, title), plat::kNone);
  // A new copy starts where the old one left its socket.
  const plat::Handle again = plat::CreateMainWindow(cls, title);
  ASSERT_NE(again, plat::kNone);
  EXPECT_NE(plat::FindWindow(cls, title), plat::kNone);
  plat::DestroyWindow(again);
}

struct Copy {
  pid_t pid = -1;
  int input = -1;   // its standard input
  int output = -1;  // its standard output
  std::string said;
  bool Said(const std::string& line) const { return said.find("\n" + line + "\n") != said.npos; }
};

Copy StartCopy() {
  int in[2], out[2];
  Copy c;
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // One copy in the race: tests/platform/qt/race_copy/main.cpp.
  char program[] = KW_RACE_COPY;
  char* argv[] = {program, nullptr};
  posix_spawn(&c.pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  c.input = in[1];
  c.output = out[0];
  return c;
}

// Reads what the copies say until `enough` holds or ten seconds pass.
void Listen(std::vector<Copy>& copies, const std::function<bool()>& enough) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!enough() && std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> fds;
    for (const Copy& c : copies) fds.push_back({c.output, POLLIN, 0});
    poll(fds.data(), fds.size(), 100);
    for (size_t i = 0; i < copies.size(); ++i) {
      char buffer[4096];
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(copies[i].output, buffer, sizeof buffer);
      if (n > 0) copies[i].said.append(buffer, static_cast<size_t>(n));
    }
  }
}

// Two copies started at the same instant, `trials` times over: every time exactly one runs, the
// other asks it to come to the front and ends with code 0.
void RaceTwoCopies(int trials) {
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(trial);
    const std::string session = "race-" + std::to_string(getpid()) + "-" + std::to_string(trial);
    setenv("KW_RACE_SESSION", session.c_str(), 1);
    std::vector<Copy> copies = {StartCopy(), StartCopy()};
    unsetenv("KW_RACE_SESSION");
    ASSERT_GT(copies[0].pid, 0);
    ASSERT_GT(copies[1].pid, 0);
    const auto count = [&](const char* line) {
      return (copies[0].Said(line) ? 1 : 0) + (copies[1].Said(line) ? 1 : 0);
    };
    Listen(copies, [&] { return count("ready") == 2; });
    ASSERT_EQ(count("ready"), 2);
    for (Copy& c : copies) ASSERT_EQ(write(c.input, "g", 1), 1);
    Listen(copies, [&] { return count("first") + count("second") == 2; });
    EXPECT_EQ(count("first"), 1);
    EXPECT_EQ(count("second"), 1);
    for (Copy& c : copies) close(c.input);  // the running copy may end now
    Listen(copies, [&] {
      return count("first") == 0 || copies[0].said.find("\nraised ") != std::string::npos ||
             copies[1].said.find("\nraised ") != std::string::npos;
    });
    EXPECT_EQ(count("raised 1"), 1) << "the running copy was asked to come to the front";
    for (Copy& c : copies) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      int status = -1;
      while (waitpid(c.pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (kill(c.pid, 0) == 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, &status, 0);
      }
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.said;
      close(c.output);
    }
  }
}

TEST_F(SingleInstanceTest, CopiesStartedAtOnceLeaveOneRunning) {
  RaceTwoCopies(12);
}

// A runtime folder where no file can be made: the copies meet in the temporary folder instead.
TEST_F(SingleInstanceTest, CopiesWithARuntimeFolderTheyCannotWriteLeaveOneRunning) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a user the folder's rights hold back";
  SharedFolder tmp;
  const fs::path runtime = tmp.path / "runtime";
  fs::create_directory(runtime);
  chmod(runtime.c_str(), 0500);
  ASSERT_EQ(chown(runtime.c_str(), kOtherUser, kOtherUser), 0);
  ScopedEnv tmpdir("TMPDIR", tmp.path.c_str());
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.c_str());
  ScopedEnv user("KW_RACE_USER", std::to_string(kOtherUser).c_str());
  RaceTwoCopies(3);
  EXPECT_TRUE(fs::is_empty(runtime));
}

}  // namespace
}  // namespace plat_test
