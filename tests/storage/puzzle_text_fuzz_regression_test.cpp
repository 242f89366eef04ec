// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// The puzzle reader's fuzz properties in the normal test run, on the committed seeds: each seed
// is a puzzle the reader takes, so the fuzzer starts from readings, not refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/puzzle_text_check.h"
#include "tests/platform/temp_folder.h"

namespace kw {
namespace {

TEST(PuzzleTextFuzzSeeds, EverySeedIsReadAsAPuzzleAndKeepsEveryProperty) {
  const std::filesystem::path corpus =
      std::filesystem::path(KW_SOURCE_DIR) / "fuzz" / "puzzle_corpus";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string input = testing::ReadBytes(entry.path());
    EXPECT_EQ(ReadClipboardPuzzle(fuzz::FormsOf(input)).problem, PuzzleProblem::kNone);
    EXPECT_EQ(fuzz::PuzzleFault(input), "");
    ++seeds;
  }
  EXPECT_GE(seeds, 7);
}

}  // namespace
}  // namespace kw
