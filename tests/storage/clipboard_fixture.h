// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// What Chromium put on the clipboard for the pages of tests/storage/clipboard/pages (see the
// README there), by file name: "table.txt" its text/plain, "table.html" its text/html.
#include <fstream>
#include <sstream>
#include <string>

namespace kw::testing {

inline std::string ClipboardFixture(const std::string& name) {
  std::ifstream in(std::string(KW_SOURCE_DIR) + "/tests/storage/clipboard/chromium/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kw::testing
