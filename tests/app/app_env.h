#pragma once
// Starts the whole program once per test process, headless, with its settings store and its
// single-instance socket in a fresh temporary folder, and person-like hooks for the modal parts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell.h"
#include "platform/registry.h"
#include "platform/testing.h"

namespace kw::testing {

struct ProgramEnv {
  std::filesystem::path folder;
  std::vector<std::string> messages;  // texts of the message boxes shown
  int answer = plat::kIdYes;          // how message boxes are answered
  bool played = false;                // a command or press has reached the program
};

inline ProgramEnv& Env() {
  static ProgramEnv env;
  return env;
}

inline void PrepareProcess() {
  static bool done = [] {
    char pattern[] = "/tmp/kw-app-test-XXXXXX";
    Env().folder = mkdtemp(pattern);
    setenv("TMPDIR", Env().folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::SetRegistryFolder((Env().folder / "config").string());
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    return plat::InitPlatform(argc, argv);
  }();
  ASSERT_TRUE(done);
}

inline void InstallMessageBoxHook() {
  plat::testing::SetMessageBoxHook([](const std::string& text, const std::string&, uint32_t) {
    Env().messages.push_back(text);
    return Env().answer;
  });
}

// The program as it stands after start-up; started on first use.
inline Shell& StartedProgram() {
  PrepareProcess();
  static bool started = [] {
    InstallMessageBoxHook();
    return CreateMainWindow(TheShell());
  }();
  EXPECT_TRUE(started);
  return TheShell();
}

}  // namespace kw::testing
