// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// Starts the whole program headless, with its settings store and its single-instance socket in a
// fresh temporary folder, and person-like hooks for the modal parts; and the fixtures the shell
// tests share.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/shell.h"
#include "platform/registry.h"
#include "platform/testing.h"

namespace kw::testing {

struct ProgramEnv {
  std::filesystem::path folder;
  std::vector<std::string> messages;  // texts of the message boxes shown
  uint32_t lastStyle = 0;             // the buttons and icon of the last one
  std::string lastCaption;            // and its title
  int answer = plat::kIdYes;          // how message boxes are answered
  std::unique_ptr<Shell> program;     // the program under test, once started
  int starts = 0;
};

inline ProgramEnv& Env() {
  static ProgramEnv env;
  return env;
}

// Where a death test's child finds the folder of the process that started it.
constexpr const char* kFolderVariable = "KW_APP_TEST_FOLDER";

inline void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Env().folder, ec);
}

// The game ends its process itself where it refuses the screen, with status 0 and no exit
// handler run. In the test program that would end every test still to run with no failure
// printed, and this one alone under ctest would read as passed. Only a death test's child may
// end that way.
inline pid_t& TestProgramProcess() {
  static pid_t pid = 0;
  return pid;
}
inline void FailATestThatEndsTheProcess(int code) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr || getpid() != TestProgramProcess()) return;
  std::fprintf(stderr, "%s.%s: Failure\nthe game ended the test program with status %d\n",
               test->test_suite_name(), test->name(), code);
  RemoveFolder();
  std::_Exit(1);
}

// The folder goes when the process ends. A death test's child may end without running any exit
// handler, so it works in a folder inside its parent's; a death test calls this first, so that
// its child finds the parent's folder.
inline void PrepareProcess() {
  static bool done = [] {
    if (const char* parent = getenv(kFolderVariable)) {
      Env().folder = std::filesystem::path(parent) / ("child-" + std::to_string(getpid()));
      std::error_code ec;
      std::filesystem::create_directory(Env().folder, ec);
    } else {
      char pattern[] = "/tmp/kw-app-test-XXXXXX";
      Env().folder = mkdtemp(pattern);
      setenv(kFolderVariable, Env().folder.c_str(), 1);
      std::atexit(RemoveFolder);
      TestProgramProcess() = getpid();
      plat::testing::SetProcessEndingHook(FailATestThatEndsTheProcess);
    }
    setenv("TMPDIR", Env().folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", KW_TEST_QPA, 0);
    setenv("XDG_CONFIG_HOME", (Env().folder / "config").c_str(), 1);
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    return plat::InitPlatform(argc, argv, kw::kProgramName);
  }();
  ASSERT_TRUE(done);
}

inline void InstallMessageBoxHook() {
  plat::testing::SetMessageBoxHook(
      [](const std::string& text, const std::string& caption, uint32_t style) {
        Env().messages.push_back(text);
        Env().lastStyle = style;
        Env().lastCaption = caption;
        return Env().answer;
      });
}

// Ends the program under test, if one runs.
inline void EndProgram() {
  ProgramEnv& env = Env();
  if (env.program && env.program->window != plat::kNone) {
    plat::DestroyWindow(env.program->window);
    plat::testing::ProcessEvents();
  }
  env.program.reset();
}

// Starts the program on the settings store an earlier one left, as a person starts it again.
inline Shell& RestartProgram() {
  PrepareProcess();
  InstallMessageBoxHook();
  EndProgram();
  Env().program = std::make_unique<Shell>();
  EXPECT_TRUE(CreateMainWindow(*Env().program));
  return *Env().program;
}

// Ends the program under test, if one runs, and starts a new one on an empty settings store.
inline Shell& StartFreshProgram() {
  PrepareProcess();
  EndProgram();
  ProgramEnv& env = Env();
  setenv("XDG_CONFIG_HOME", (env.folder / ("config-" + std::to_string(++env.starts))).c_str(), 1);
  return RestartProgram();
}

// The preamble of every shell test: the process ready, no hook of an earlier test left, message
// boxes recorded from empty and answered Yes.
struct ShellTest : ::testing::Test {
  void SetUp() override {
    PrepareProcess();
    plat::testing::ClearHooks();
    InstallMessageBoxHook();
    Env().messages.clear();
    Env().answer = plat::kIdYes;
  }
  void TearDown() override { plat::testing::ClearHooks(); }
};

// A shell test on a program of its own, just started on an empty settings store, so that no test
// sees what an earlier one left.
struct ProgramTest : ShellTest {
  Shell* shell = nullptr;
  void SetUp() override {
    ShellTest::SetUp();
    shell = &StartFreshProgram();
  }
};

}  // namespace kw::testing
