// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// libFuzzer target for the saved-game reader: every input is refused, or accepted as a game that
// keeps the Board's rules in play and writes back to itself. A broken property stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/saved_game_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string fault = kw::fuzz::SavedGameFault(text);
  if (!fault.empty()) {
    std::fprintf(stderr, "saved-game property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
