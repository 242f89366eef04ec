// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// Finding a running copy by window class and title, and deciding which copy runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "tests/open_descriptors.h"
#include "tests/platform/child_process.h"
#include "tests/platform/qt/platform_fixture.h"
#include "tests/platform/qt/race_copy/window_names.h"
#include "tests/scoped_env.h"

extern char** environ;

namespace plat_test {
namespace {

class SingleInstanceTest : public PlatformTest {};

namespace fs = std::filesystem;
constexpr uid_t kOtherUser = 65534;  // nobody

// The name copies of a session meet under, for a window class and title of plain letters; the
// lock file is the same with ".lock".
std::string InstanceName(const std::string& session, const std::string& cls,
                         const std::string& title) {
  return "kw-" + std::to_string(getuid()) + "-" + session + "-" + cls + "-" + title;
}

using kw::testing::DescriptorCount;
using kw::testing::KeepStandardInputOpen;
using kw::testing::ScopedEnv;
using race::kRaceClass;
using race::kRaceTitle;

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

// A fresh runtime folder of this user's alone, where the lock and the socket go; padded by a
// folder inside to a path of `length` bytes when asked.
struct RuntimeFolder {
  fs::path base, path;
  std::optional<ScopedEnv> env;
  explicit RuntimeFolder(size_t length = 0) {
    std::string pattern = (fs::temp_directory_path() / "kw-runtime-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    base = path = pattern;
    if (length > base.string().size() + 1) {
      path = base / std::string(length - base.string().size() - 1, 'r');
      fs::create_directory(path);
      chmod(path.c_str(), 0700);
    }
    env.emplace("XDG_RUNTIME_DIR", path.c_str());
  }
  ~RuntimeFolder() {
    env.reset();
    std::error_code ec;
    fs::remove_all(base, ec);
  }
  // The names in it of one file type.
  std::set<std::string> Named(mode_t type) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) {
      struct stat st {};
      if (lstat(entry.path().c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type)
        names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// A process of its own that runs `work`, tells it is done, then runs `after` (or waits) until it
// is killed.
struct Holder {
  pid_t pid = -1;
  explicit Holder(const std::function<void()>& work, const std::function<void()>& after = {}) {
    int done[2];
    if (pipe(done) != 0) return;
    pid = fork();
    if (pid == 0) {
      alarm(30);
      work();
      if (write(done[1], "x", 1) != 1) _exit(1);
      if (after) after();
      for (;;) pause();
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

sockaddr_un AddressOf(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

// A socket connected to the one at `path`, or -1.
int ConnectedTo(const fs::path& path, int flags = 0) {
  const sockaddr_un address = AddressOf(path);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Ends the test program with `why` unless it is gone within `seconds`: where the window's loop
// waits for ever, nothing else would end the test.
class Watchdog {
 public:
  Watchdog(int seconds, const char* why)
      : thread_([this, seconds, why] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!over_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
            std::fprintf(stderr, "%s\n", why);
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    over_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable over_;
  bool done_ = false;
  std::thread thread_;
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
  const fs::path lock = tmp.path / (InstanceName("squatted", "SquatClass", "Squat") + ".lock");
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

// A copy that holds the name but does not answer cannot be brought to the front: the caller
// learns it, so the player can be told, and learns it once the copy has shown it will not answer
// rather than after the whole wait. The copy never listens, or has no socket because its path
// would be too long, or takes no more connections, or reads the request and hangs up (it ended
// while handling it), or answers something else. Asking it leaves this program's descriptors, its
// standard input among them, as they were.
TEST_F(SingleInstanceTest, ACopyThatHoldsTheNameButDoesNotAnswerIsReported) {
  ASSERT_TRUE(KeepStandardInputOpen());
  const std::string session = "mute-" + std::to_string(getpid());
  plat::testing::ShareInstanceSession(session);
  constexpr int kWait = 30'000;
  plat::testing::SetInstanceAnswerWait(kWait);
  const std::string name = InstanceName(session, "MuteClass", "Mute");
  const struct {
    const char* name;
    bool listens;
    size_t pathLength;   // of the socket's path; 0: a short one
    bool takesNoMore;    // it has one connection waiting and room for no other
    bool waitsToListen;  // the later start waits for it to listen, for a short while
    std::string answer;  // written after reading a whole request, then the copy hangs up
  } cases[] = {
      {"never listens", false, 0, false, true, ""},
      {"its socket's path is too long", false, 108, false, true, ""},
      {"takes no more connections", true, 0, true, false, ""},
      {"hangs up", true, 0, false, false, ""},
      {"answers something else", true, 0, false, false, "refused\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RuntimeFolder runtime(c.pathLength ? c.pathLength - 1 - name.size() : 0);
    const fs::path socketPath = runtime.path / name;
    if (c.pathLength) {
      ASSERT_EQ(socketPath.string().size(), c.pathLength);
    }
    plat::testing::SetInstanceListenWait(c.waitsToListen ? 100 : kWait);
    int listening = -1;  // in the holder's process
    const Holder mute(
        [&] {
          const int lock =
              open((socketPath.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
          if (flock(lock, LOCK_EX) != 0 || !c.listens) return;
          unlink(socketPath.c_str());
          listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
          const sockaddr_un address = AddressOf(socketPath);
          if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return;
          listen(listening, c.takesNoMore ? 0 : 8);
          if (c.takesNoMore) ConnectedTo(socketPath);
        },
        [&] {
          for (int fd; !c.takesNoMore && listening >= 0 &&
                       (fd = accept(listening, nullptr, nullptr)) >= 0;) {
            std::string request;
            char byte;
            while (request.find('\n') == std::string::npos && read(fd, &byte, 1) == 1)
              request += byte;
            if (!request.empty() && !c.answer.empty())
              (void)!write(fd, c.answer.data(), c.answer.size());
            close(fd);
          }
        });
    ASSERT_GT(mute.pid, 0);
    const DescriptorCount descriptors;
    const auto start = std::chrono::steady_clock::now();
    const plat::Handle found = plat::FindWindow("MuteClass", "Mute");
    EXPECT_NE(found, plat::kNone);
    EXPECT_FALSE(plat::SetForegroundWindow(found));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kWait / 3));
    EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
    EXPECT_EQ(descriptors.Closed(), std::set<int>{});
  }
  plat::testing::SetInstanceAnswerWait(0);
  plat::testing::SetInstanceListenWait(0);
  plat::testing::ShareInstanceSession("");
}

// The state letter of a process in /proc ('S' sleeping, 'T' stopped), or 0.
char StateOf(pid_t pid) {
  const std::string file = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* f = std::fopen(file.c_str(), "r");
  if (!f) return 0;
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char* afterName = read ? std::strrchr(line, ')') : nullptr;
  return afterName && afterName[1] == ' ' ? afterName[2] : 0;
}

// Waits until the process is in the state, for a few seconds at most.
bool AwaitState(pid_t pid, char state) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (StateOf(pid) != state) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A later start is held up (stopped, as from a terminal) while it waits for its answer, and the
// copy has written part of one by the time it goes on, after its whole wait: it gives up at once
// instead of waiting on, for ever, for the rest.
TEST_F(SingleInstanceTest, ALaterStartHeldUpPastItsWaitGivesUpOnAPartAnswerAtOnce) {
  const std::string session = "part-" + std::to_string(getpid());
  plat::testing::ShareInstanceSession(session);
  constexpr int kWait = 200;
  plat::testing::SetInstanceAnswerWait(kWait);
  const RuntimeFolder runtime;
  const fs::path socketPath = runtime.path / InstanceName(session, "PartClass", "Part");
  const pid_t asker = getpid();
  int listening = -1;  // in the holder's process
  int held[2];         // told once the asker was held up with part of its answer
  ASSERT_EQ(pipe2(held, O_CLOEXEC | O_NONBLOCK), 0);
  const Holder copy(
      [&] {
        const int lock =
            open((socketPath.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (flock(lock, LOCK_EX) != 0) return;
        listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = AddressOf(socketPath);
        if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
          listen(listening, 8);
      },
      [&] {
        for (int fd; (fd = accept(listening, nullptr, nullptr)) >= 0;) {
          std::string request;
          char byte;
          while (request.find('\n') == std::string::npos && read(fd, &byte, 1) == 1)
            request += byte;
          if (request.empty()) {  // finding the copy: a connection and no more
            close(fd);
            continue;
          }
          // The asker waits for the answer now.
          if (!AwaitState(asker, 'S')) _exit(1);
          kill(asker, SIGSTOP);
          if (!AwaitState(asker, 'T')) _exit(1);
          (void)!write(fd, "rai", 3);
          (void)!write(held[1], "p", 1);
          std::this_thread::sleep_for(std::chrono::milliseconds(2 * kWait));
          kill(asker, SIGCONT);
          // The rest never comes; the connection stays until the asker hangs up, or long after
          // it should have.
          pollfd hangUp{fd, POLLRDHUP, 0};
          poll(&hangUp, 1, 10'000);
          close(fd);
        }
      });
  ASSERT_GT(copy.pid, 0);
  const plat::Handle found = plat::FindWindow("PartClass", "Part");
  ASSERT_NE(found, plat::kNone);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(plat::SetForegroundWindow(found));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  char heldUp = 0;
  EXPECT_EQ(read(held[0], &heldUp, 1), 1) << "the copy held the asker up in its wait";
  close(held[0]);
  close(held[1]);
  plat::testing::SetInstanceAnswerWait(0);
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
  plat::testing::MinimizeWindow(w);
  ASSERT_TRUE(plat::testing::IsWindowMinimized(w));
  EXPECT_TRUE(plat::SetForegroundWindow(found)) << "a window of this copy comes to the front";
  plat::testing::ProcessEvents();
  EXPECT_FALSE(plat::testing::IsWindowMinimized(w)) << "and out of the task bar";
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  EXPECT_EQ(plat::FindWindow(cls, title), plat::kNone);
  EXPECT_FALSE(plat::SetForegroundWindow(found)) << "a window that is gone cannot be reached";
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

// Starts one copy in `session` and tells it to go: once this returns, it has said whether it runs
// ("first") or has handed over ("second"). With `leaveOpen` it ends with its window still open.
void StartCopyAndGo(std::vector<Copy>& copies, const std::string& session, bool leaveOpen = false) {
  setenv("KW_RACE_SESSION", session.c_str(), 1);
  if (leaveOpen) setenv("KW_RACE_LEAVE_OPEN", "1", 1);
  copies = {StartCopy()};
  unsetenv("KW_RACE_LEAVE_OPEN");
  unsetenv("KW_RACE_SESSION");
  Copy& c = copies[0];
  ASSERT_GT(c.pid, 0);
  Listen(copies, [&] { return c.Said("ready"); });
  ASSERT_EQ(write(c.input, "g", 1), 1);
  Listen(copies, [&] { return c.Said("first") || c.Said("second"); });
}

// Lets the copy end, its standard input closed unless it is already, and expects code 0.
void ExpectEndsWithCodeZero(Copy& c) {
  if (c.input >= 0) close(c.input);
  c.input = -1;
  int status = -1;
  waitpid(c.pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.said;
  close(c.output);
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

// Whether another user may read the file: copies that run as one need their program's screen
// settings, which a checkout in a folder closed to others keeps from them.
bool OtherUserMayRead(const std::string& path) {
  return kw::testing::AsOtherUser([&] { return access(path.c_str(), R_OK) == 0 ? 0 : 1; }) == 0;
}

// A runtime folder where no file can be made: the copies meet in the temporary folder instead.
TEST_F(SingleInstanceTest, CopiesWithARuntimeFolderTheyCannotWriteLeaveOneRunning) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a user the folder's rights hold back";
  const std::string qpa = KW_TEST_QPA;
  const size_t config = qpa.find("configfile=");
  if (!OtherUserMayRead(KW_RACE_COPY) ||
      (config != std::string::npos && !OtherUserMayRead(qpa.substr(config + 11))))
    GTEST_SKIP() << "another user cannot reach the build's files (a folder closed to others)";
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

// Whatever the user's mask, the folder made in the temporary folder is the user's alone, and
// a window's lock and socket go with it, leaving no descriptor open.
TEST_F(SingleInstanceTest, TheFolderInTheTemporaryFolderIsTheUsersAloneWhateverTheMask) {
  SharedFolder tmp;
  ScopedEnv tmpdir("TMPDIR", tmp.path.c_str());
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  plat::RegisterWindowClass({"MaskClass", &RecordingProc, 0});
  const fs::path own = tmp.path / ("kw-" + std::to_string(getuid()));
  for (const mode_t mask : {077, 022, 0}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    fs::remove_all(own);
    const mode_t old = umask(mask);
    const DescriptorCount descriptors;
    const plat::Handle w = plat::CreateMainWindow("MaskClass", "Mask");
    umask(old);
    ASSERT_NE(w, plat::kNone);
    struct stat st {};
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(fs::is_empty(own), false) << "the lock and the socket are in it";
    plat::DestroyWindow(w);
    plat::testing::ProcessEvents();
    EXPECT_TRUE(fs::is_empty(own));
    EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
  }
}

// A window made and destroyed leaves its runtime folder as it found it, no descriptor of its own
// open, and every other one (the standard input among them) as it was. Closed by the player while
// the loop runs, as a program ends, it tells the terminal nothing.
TEST_F(SingleInstanceTest, ADestroyedWindowTakesItsLockAndSocketAlong) {
  ASSERT_TRUE(KeepStandardInputOpen());
  const DescriptorCount others;
  plat::testing::ShareInstanceSession("gone-" + std::to_string(getpid()));
  plat::RegisterWindowClass({"GoneClass", &RecordingProc, 0});
  const RuntimeFolder runtime;
  // The toolkit's own descriptors of a first window stay: they are opened before the count. Its
  // lock and socket go, as the next window's do.
  plat::DestroyWindow(plat::CreateMainWindow("GoneClass", "Warm-up"));
  plat::testing::ProcessEvents();
  EXPECT_TRUE(fs::is_empty(runtime.path)) << "after the first window";
  const DescriptorCount descriptors;
  const plat::Handle w = plat::CreateMainWindow("GoneClass", "Gone");
  ASSERT_NE(w, plat::kNone);
  EXPECT_EQ(runtime.Named(S_IFSOCK).size(), 1u);
  EXPECT_EQ(runtime.Named(S_IFREG).size(), 1u) << "the lock";
  Reaction() = [](const Message& m) {
    if (m.msg == plat::kMsgTimer) {
      plat::SendMessage(m.window, plat::kMsgClose, 0, 0);
      return true;
    }
    if (m.msg == plat::kMsgDestroy) plat::PostQuitMessage(0);
    return false;
  };
  testing::internal::CaptureStderr();
  plat::SetTimer(w, 1, 1);
  plat::RunMessageLoop(w, {});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Reaction() = nullptr;
  plat::testing::ProcessEvents();
  EXPECT_TRUE(fs::is_empty(runtime.path));
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
  EXPECT_EQ(others.Closed(), std::set<int>{});
  EXPECT_EQ(plat::FindWindow("GoneClass", "Gone"), plat::kNone);
  plat::testing::ShareInstanceSession("");
}

// A copy that ends with its window still open leaves its runtime folder empty all the same.
TEST_F(SingleInstanceTest, ACopyEndingWithItsWindowOpenTakesItsLockAndSocketAlong) {
  const RuntimeFolder runtime;
  std::vector<Copy> copies;
  ASSERT_NO_FATAL_FAILURE(StartCopyAndGo(copies, "open-" + std::to_string(getpid()), true));
  Copy& copy = copies[0];
  ASSERT_TRUE(copy.Said("first")) << copy.said;
  EXPECT_EQ(runtime.Named(S_IFSOCK).size(), 1u);
  ExpectEndsWithCodeZero(copy);
  EXPECT_TRUE(fs::is_empty(runtime.path));
}

// A socket's path has room for 107 bytes and the end mark: a longer one is not made at all,
// rather than cut short or left without its end.
TEST_F(SingleInstanceTest, ASocketPathTooLongForTheSystemMakesNoSocket) {
  plat::testing::ShareInstanceSession("long");
  plat::RegisterWindowClass({"LongClass", &RecordingProc, 0});
  const std::string name = InstanceName("long", "LongClass", "Long");
  for (const size_t length : {size_t{107}, size_t{108}}) {
    SCOPED_TRACE(length);
    const RuntimeFolder runtime(length - 1 - name.size());
    ASSERT_EQ((runtime.path / name).string().size(), length);
    testing::internal::CaptureStderr();
    const plat::Handle w = plat::CreateMainWindow("LongClass", "Long");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing to tell on the terminal";
    ASSERT_NE(w, plat::kNone);
    EXPECT_EQ(runtime.Named(S_IFSOCK),
              length < 108 ? std::set<std::string>{name} : std::set<std::string>{});
    plat::DestroyWindow(w);
    plat::testing::ProcessEvents();
  }
  plat::testing::ShareInstanceSession("");
}

// A folder of this user's in the socket's place cannot be taken away: the window runs without a
// socket, leaves the folder where it was, and closes no descriptor of the program's when it goes,
// its standard input among them.
TEST_F(SingleInstanceTest, AFolderInTheSocketsPlaceLeavesTheWindowWithoutOne) {
  ASSERT_TRUE(KeepStandardInputOpen());
  const DescriptorCount others;
  plat::testing::ShareInstanceSession("blocked");
  plat::RegisterWindowClass({"BlockedClass", &RecordingProc, 0});
  const RuntimeFolder runtime;
  const fs::path blocked = runtime.path / InstanceName("blocked", "BlockedClass", "Blocked");
  ASSERT_TRUE(fs::create_directory(blocked));
  const plat::Handle w = plat::CreateMainWindow("BlockedClass", "Blocked");
  ASSERT_NE(w, plat::kNone);
  plat::testing::ProcessEvents();
  EXPECT_TRUE(runtime.Named(S_IFSOCK).empty());
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_EQ(others.Closed(), std::set<int>{});
  plat::testing::ShareInstanceSession("");
}

// A window of this process in a session and a runtime folder of its own, and its socket.
struct ListeningWindow {
  RuntimeFolder runtime;
  plat::Handle w = plat::kNone;
  fs::path socketPath;
  explicit ListeningWindow(const std::string& name) {
    plat::testing::ShareInstanceSession(name + "-" + std::to_string(getpid()));
    plat::RegisterWindowClass({name, &RecordingProc, 0});
    w = plat::CreateMainWindow(name, name);
    const std::set<std::string> sockets = runtime.Named(S_IFSOCK);
    if (sockets.size() == 1) socketPath = runtime.path / *sockets.begin();
  }
  ~ListeningWindow() {
    plat::DestroyWindow(w);
    plat::testing::ProcessEvents();
    plat::testing::ShareInstanceSession("");
  }
};

// Runs the window's loop until `done` holds or five seconds pass.
void LoopUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) WaitAndProcessEvents();
}

// What arrives on `fd` while the loop runs, until `length` bytes have or five seconds pass.
std::string AnswersOn(int fd, size_t length) {
  std::string answers;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (answers.size() < length && std::chrono::steady_clock::now() < deadline) {
    WaitAndProcessEvents();
    char buffer[64];
    pollfd in{fd, POLLIN, 0};
    if (poll(&in, 1, 0) != 1) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    answers.append(buffer, static_cast<size_t>(n));
  }
  return answers;
}

// A class and a title too long for a socket's path together go by their digest: the window still
// has its socket, under a short name, and is found by its title and by no other, however long and
// alike.
TEST_F(SingleInstanceTest, ALongClassAndTitleGoByTheirDigest) {
  plat::testing::ShareInstanceSession("digest");
  const RuntimeFolder runtime;
  const std::string title(100, 't');
  plat::RegisterWindowClass({"DigestClass", &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow("DigestClass", title);
  ASSERT_NE(w, plat::kNone);
  const std::set<std::string> sockets = runtime.Named(S_IFSOCK);
  EXPECT_EQ(plat::FindWindow("DigestClass", title), w);
  EXPECT_EQ(plat::FindWindow("DigestClass", std::string(99, 't') + "u"), plat::kNone);
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  plat::testing::ShareInstanceSession("");
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_LE(sockets.begin()->size(), 64u) << *sockets.begin();
}

// Where the socket's path would be too long, the copy holding the name has none, and a later copy
// cannot ask it: it learns so after the wait for one that does not listen, and ends as a second
// copy does.
TEST_F(SingleInstanceTest, ALaterCopyEndsWhereTheFirstCouldMakeNoSocket) {
  const std::string session = "nosocket-" + std::to_string(getpid());
  const std::string name = InstanceName(session, kRaceClass, kRaceTitle);
  const RuntimeFolder runtime(108 - 1 - name.size());
  ASSERT_EQ((runtime.path / name).string().size(), 108u);
  plat::testing::ShareInstanceSession(session);
  plat::RegisterWindowClass({kRaceClass, &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow(kRaceClass, kRaceTitle);
  ASSERT_NE(w, plat::kNone);
  ASSERT_TRUE(runtime.Named(S_IFSOCK).empty());
  std::vector<Copy> copies;
  ASSERT_NO_FATAL_FAILURE(StartCopyAndGo(copies, session));
  Copy& later = copies[0];
  EXPECT_TRUE(later.Said("second")) << later.said;
  ExpectEndsWithCodeZero(later);
  plat::DestroyWindow(w);
  plat::testing::ProcessEvents();
  plat::testing::ShareInstanceSession("");
}

// What another copy may write to a window's socket: each whole line "raise" is one request,
// answered once the loop has handled it, also after an empty line and when it comes in pieces;
// any other line is none.
TEST_F(SingleInstanceTest, EachRaiseLineIsOneRequestAndIsAnswered) {
  const ListeningWindow window("Lines");
  ASSERT_NE(window.w, plat::kNone);
  ASSERT_FALSE(window.socketPath.empty());
  const struct {
    std::vector<std::string> pieces;  // written one after another, the loop run between them
    int requests;
  } cases[] = {
      {{"raise\n"}, 1},     {{"\nraise\n"}, 1},          {{"raise\nraise\n"}, 2},
      {{"ra", "ise\n"}, 1}, {{"rise\n", "raise \n"}, 0}, {{"RAISE\n", "raise\r\n"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pieces));
    const DescriptorCount descriptors;
    const int fd = ConnectedTo(window.socketPath);
    ASSERT_GE(fd, 0);
    const int before = plat::testing::RaiseRequestsReceived();
    // A last request of its own tells when the loop has read everything before it.
    std::vector<std::string> pieces = c.pieces;
    pieces.push_back("raise\n");
    for (const std::string& piece : pieces) {
      ASSERT_EQ(write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      plat::testing::ProcessEvents();
    }
    std::string raised;
    for (int k = 0; k <= c.requests; ++k) raised += "raised\n";
    const std::string answers = AnswersOn(fd, raised.size());
    close(fd);
    EXPECT_EQ(plat::testing::RaiseRequestsReceived() - before, c.requests + 1);
    EXPECT_EQ(answers, raised);
    // The window closes its end once the asker has hung up.
    LoopUntil([&] { return descriptors.Leaked().empty(); });
    EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
  }
}

// A window that closes while another copy is still connected hangs up on it: the asker learns at
// once that nobody will answer, and the window's end of the connection goes with it.
TEST_F(SingleInstanceTest, AClosingWindowHangsUpOnAnAskerStillConnected) {
  std::optional<ListeningWindow> window("Closing");
  ASSERT_FALSE(window->socketPath.empty());
  const DescriptorCount descriptors;
  const int asker = ConnectedTo(window->socketPath, SOCK_NONBLOCK);
  ASSERT_GE(asker, 0);
  ASSERT_EQ(write(asker, "raise\n", 6), 6);
  ASSERT_EQ(AnswersOn(asker, 7), "raised\n") << "the window has taken the connection";
  window.reset();
  char byte;
  pollfd in{asker, POLLIN, 0};
  LoopUntil([&] { return poll(&in, 1, 0) != 0; });
  EXPECT_EQ(read(asker, &byte, 1), 0) << "hung up";
  close(asker);
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
}

// A later start asks the running copy, whose player has put its window away in the task bar:
// the window comes back.
TEST_F(SingleInstanceTest, ARaiseRequestBringsTheMinimizedWindowBack) {
  const ListeningWindow window("Minimized");
  ASSERT_FALSE(window.socketPath.empty());
  plat::testing::MinimizeWindow(window.w);
  plat::testing::ProcessEvents();
  ASSERT_TRUE(plat::testing::IsWindowMinimized(window.w));
  const int asker = ConnectedTo(window.socketPath);
  ASSERT_GE(asker, 0);
  ASSERT_EQ(write(asker, "raise\n", 6), 6);
  EXPECT_EQ(AnswersOn(asker, 7), "raised\n");
  close(asker);
  EXPECT_FALSE(plat::testing::IsWindowMinimized(window.w));
}

// A later copy that gave up waiting hangs up before its answer comes: the window goes on running
// and answers the next one.
TEST_F(SingleInstanceTest, AnAskerThatHangsUpBeforeItsAnswerLeavesTheWindowRunning) {
  const ListeningWindow window("HungUp");
  ASSERT_FALSE(window.socketPath.empty());
  const int before = plat::testing::RaiseRequestsReceived();
  const int gone = ConnectedTo(window.socketPath);
  ASSERT_GE(gone, 0);
  ASSERT_EQ(write(gone, "raise\n", 6), 6);
  close(gone);
  LoopUntil([&] { return plat::testing::RaiseRequestsReceived() != before; });
  EXPECT_EQ(plat::testing::RaiseRequestsReceived() - before, 1);
  const int asker = ConnectedTo(window.socketPath);
  ASSERT_GE(asker, 0);
  ASSERT_EQ(write(asker, "raise\n", 6), 6);
  EXPECT_EQ(AnswersOn(asker, 7), "raised\n");
  close(asker);
}

// Another program of this user's may send requests and never read the answers. Once the answers
// it leaves unread fill its socket, the window drops the rest rather than wait for room: its
// loop goes on taking requests, and a copy started afterwards still has its answer.
TEST_F(SingleInstanceTest, AnAskerThatNeverReadsHoldsNothingUp) {
  const ListeningWindow window("Flood");
  ASSERT_NE(window.w, plat::kNone);
  ASSERT_FALSE(window.socketPath.empty());
  const Watchdog watchdog(30, "the window's loop waits on an asker that never reads");
  const int flood = ConnectedTo(window.socketPath, SOCK_NONBLOCK);
  ASSERT_GE(flood, 0);
  // Each answer left unread holds a few hundred bytes of the window's send buffer, whatever its
  // length, and that buffer is as large as this socket's: so many requests overfill it twice.
  int sendBuffer = 0;
  socklen_t size = sizeof sendBuffer;
  ASSERT_EQ(getsockopt(flood, SOL_SOCKET, SO_SNDBUF, &sendBuffer, &size), 0);
  const int kRequests = sendBuffer / 256;
  std::string requests;
  for (int k = 0; k < kRequests; ++k) requests += "raise\n";
  const int before = plat::testing::RaiseRequestsReceived();
  for (size_t sent = 0; plat::testing::RaiseRequestsReceived() - before < kRequests;) {
    const ssize_t n = write(flood, requests.data() + sent, requests.size() - sent);
    if (n > 0) sent += static_cast<size_t>(n);
    WaitAndProcessEvents();
  }
  const int asker = ConnectedTo(window.socketPath);
  ASSERT_GE(asker, 0);
  ASSERT_EQ(write(asker, "raise\n", 6), 6);
  EXPECT_EQ(AnswersOn(asker, 7), "raised\n");
  close(asker);
  close(flood);
}

// A window destroyed and made again before the loop runs, as a program may when it starts over:
// the first one's parts go afterwards, and the second one's socket stays and answers.
TEST_F(SingleInstanceTest, AWindowMadeAgainAtOnceAnswersInPlaceOfTheFirst) {
  ListeningWindow window("Again");
  ASSERT_FALSE(window.socketPath.empty());
  plat::DestroyWindow(window.w);
  window.w = plat::CreateMainWindow("Again", "Again");
  ASSERT_NE(window.w, plat::kNone);
  plat::testing::ProcessEvents();
  const int asker = ConnectedTo(window.socketPath);
  ASSERT_GE(asker, 0) << "the socket is there";
  ASSERT_EQ(write(asker, "raise\n", 6), 6);
  EXPECT_EQ(AnswersOn(asker, 7), "raised\n");
  close(asker);
}

// A lock file or a folder for it that cannot be had keeps no copy from running, and the terminal
// is told which, once. Where another user holds it, the game learns which as well, to tell the
// player; a file of this user's own in the way names nobody. No descriptor stays open for it, and
// the window the copy goes on to make leaves the file or folder where it was.
TEST_F(SingleInstanceTest, ALockInTheWayIsToldAndAnotherUsersIsNamed) {
  plat::testing::ShareInstanceSession("foreign");
  plat::RegisterWindowClass({"ForeignClass", &RecordingProc, 0});
  const std::string lockName = InstanceName("foreign", "ForeignClass", "Foreign");
  const struct {
    const char* name;
    bool lockFile;    // in the lock file's place, else in the place of the temporary folder's own
    bool otherUsers;  // owned by another user, else by this one
    bool directory;   // a folder, else a plain file
    std::string why;  // told after its path
  } cases[] = {
      {"another user's folder in the temporary folder", false, true, true,
       " is no folder of this user's own"},
      {"another user's lock file", true, true, false, " belongs to another user"},
      {"a file of this user's where the folder goes", false, false, false,
       " is no folder of this user's own"},
      {"a folder of this user's where the lock file goes", true, false, true,
       std::string(": ") + std::strerror(EISDIR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherUsers && geteuid() != 0) continue;  // needs a second user
    SharedFolder tmp;
    ScopedEnv tmpdir("TMPDIR", tmp.path.c_str());
    std::optional<RuntimeFolder> runtime;
    if (c.lockFile) runtime.emplace();
    const fs::path held = c.lockFile ? runtime->path / (lockName + ".lock")
                                     : tmp.path / ("kw-" + std::to_string(getuid()));
    if (c.directory) {
      ASSERT_TRUE(fs::create_directory(held));
    } else {
      const int fd = open(held.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      close(fd);
    }
    if (c.otherUsers) {
      ASSERT_EQ(chown(held.c_str(), kOtherUser, kOtherUser), 0);
    }
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime ? runtime->path.c_str() : nullptr);
    testing::internal::CaptureStderr();
    const DescriptorCount descriptors;
    EXPECT_EQ(plat::FindWindow("ForeignClass", "Foreign"), plat::kNone);
    EXPECT_EQ(descriptors.Leaked(), std::set<int>{});
    EXPECT_EQ(plat::ForeignInstanceLock(), c.otherUsers ? held.string() : "");
    // Looked at again, as a start does when it makes its window: the terminal is told once.
    EXPECT_EQ(plat::FindWindow("ForeignClass", "Foreign"), plat::kNone);
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string warning = "another copy may start beside this one\n";
    EXPECT_NE(told.find(held.string() + c.why + "; "), std::string::npos) << told;
    EXPECT_EQ(told.find(warning), told.size() - warning.size()) << told;
    const plat::Handle w = plat::CreateMainWindow("ForeignClass", "Foreign");
    ASSERT_NE(w, plat::kNone);
    plat::DestroyWindow(w);
    plat::testing::ProcessEvents();
    struct stat st {};
    EXPECT_EQ(lstat(held.c_str(), &st), 0) << "the window took it along";
    EXPECT_EQ(S_ISDIR(st.st_mode), c.directory);
    EXPECT_EQ(st.st_uid, c.otherUsers ? kOtherUser : getuid());
  }
  // A start that finds its own folder names nothing.
  const RuntimeFolder runtime;
  EXPECT_EQ(plat::FindWindow("ForeignClass", "Foreign"), plat::kNone);
  EXPECT_EQ(plat::ForeignInstanceLock(), "");
  plat::testing::ShareInstanceSession("");
}

// A copy running in another process is found and raised, and says so; once it is stopped, it
// still holds the name but no longer answers, and a new start learns that within a few seconds
// instead of taking the taken request for an answer. Neither leaves a descriptor open here.
TEST_F(SingleInstanceTest, ARunningCopyIsRaisedAndAStoppedOneIsReported) {
  const std::string session = "stopped-" + std::to_string(getpid());
  std::vector<Copy> copies;
  ASSERT_NO_FATAL_FAILURE(StartCopyAndGo(copies, session));
  Copy& running = copies[0];
  ASSERT_TRUE(running.Said("first"));
  plat::testing::ShareInstanceSession(session);

  const DescriptorCount descriptors;
  const plat::Handle found = plat::FindWindow(kRaceClass, kRaceTitle);
  ASSERT_NE(found, plat::kNone);
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{}) << "after finding it";
  EXPECT_TRUE(plat::SetForegroundWindow(found));
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{}) << "after raising it";

  kill(running.pid, SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  const plat::Handle stopped = plat::FindWindow(kRaceClass, kRaceTitle);
  EXPECT_NE(stopped, plat::kNone) << "it holds the name";
  EXPECT_FALSE(plat::SetForegroundWindow(stopped));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(descriptors.Leaked(), std::set<int>{}) << "after asking the stopped copy";
  kill(running.pid, SIGCONT);

  // Its standard input closed, it tells how many requests it had, then ends.
  close(running.input);
  running.input = -1;
  Listen(copies, [&] { return running.said.find("\nraised ") != std::string::npos; });
  EXPECT_FALSE(running.Said("raised 0"));
  ExpectEndsWithCodeZero(running);
  plat::testing::ShareInstanceSession("");
}

// Headless copies show on no display, so none of them holds the others back: a copy started on
// the headless screen with no shared session runs, and this process, headless too, does not find
// it.
TEST_F(SingleInstanceTest, HeadlessCopiesDoNotFindEachOther) {
  std::vector<Copy> copies;
  ASSERT_NO_FATAL_FAILURE(StartCopyAndGo(copies, ""));
  Copy& other = copies[0];
  ASSERT_TRUE(other.Said("first")) << other.said;
  EXPECT_EQ(plat::FindWindow(kRaceClass, kRaceTitle), plat::kNone);
  ExpectEndsWithCodeZero(other);
}

}  // namespace
}  // namespace plat_test
