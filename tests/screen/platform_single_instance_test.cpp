// Finding a running copy by window class and title, and deciding which copy runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/screen/platform_fixture.h"

extern char** environ;

namespace plat_test {
namespace {

class SingleInstanceTest : public PlatformTest {};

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

constexpr const char* kRaceClass = "RaceClass";
constexpr const char* kRaceTitle = "Race";

// One copy in the race below, in a process of its own: once ready, it waits for the go on its
// standard input, then does what the game does at start-up. The running copy stays until its
// standard input closes, then tells how many requests to come to the front it received.
TEST_F(SingleInstanceTest, DISABLED_OneCopyOfTheRace) {
  const char* session = std::getenv("KW_RACE_SESSION");
  ASSERT_TRUE(session) << "started by CopiesStartedAtOnceLeaveOneRunning";
  plat::testing::ShareInstanceSession(session);
  std::printf("\nready\n");
  std::fflush(stdout);
  char go = 0;
  ASSERT_EQ(read(0, &go, 1), 1);
  const plat::Handle running = plat::FindWindow(kRaceClass, kRaceTitle);
  if (running != plat::kNone) {
    plat::SetForegroundWindow(running);
    std::printf("\nsecond\n");
    return;
  }
  plat::RegisterWindowClass({kRaceClass, &RecordingProc, 0});
  const plat::Handle w = plat::CreateMainWindow(kRaceClass, kRaceTitle);
  ASSERT_NE(w, plat::kNone);
  std::printf("\nfirst\n");
  std::fflush(stdout);
  for (pollfd in{0, POLLIN, 0}; poll(&in, 1, 0) == 0 || in.revents == 0;) WaitAndProcessEvents();
  // The other copy has sent its request by now; it may still be on its way through the socket.
  for (int wait = 0; wait < 2000 && plat::testing::RaiseRequestsReceived() == 0; ++wait) {
    WaitAndProcessEvents();
  }
  std::printf("\nraised %d\n", plat::testing::RaiseRequestsReceived());
  plat::DestroyWindow(w);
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
  char self[] = "/proc/self/exe";
  char filter[] = "--gtest_filter=SingleInstanceTest.DISABLED_OneCopyOfTheRace";
  char disabled[] = "--gtest_also_run_disabled_tests";
  char* argv[] = {self, filter, disabled, nullptr};
  posix_spawn(&c.pid, self, &actions, nullptr, argv, environ);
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

// Two copies started at the same instant, many times over: every time exactly one runs, the
// other asks it to come to the front and ends with code 0.
TEST_F(SingleInstanceTest, CopiesStartedAtOnceLeaveOneRunning) {
  for (int trial = 0; trial < 12; ++trial) {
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

}  // namespace
}  // namespace plat_test
