// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
// libFuzzer target for the clipboard's puzzle reader, its text and web page forms: every input is
// refused with a message, or read as a puzzle to play (see puzzle_text_check.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/puzzle_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault =
      kw::fuzz::PuzzleFault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "puzzle reader property broken: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
