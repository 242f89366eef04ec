// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// A fresh folder per test, removed afterwards, and whole-file helpers.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace kw::testing {

// The names of everything directly in a folder.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  // Directory iteration has no fixed order; the set sorts the names, so comparisons stay stable.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct TempFolder {
  std::filesystem::path path;

  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kw-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name only after the
    // call. On failure path stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // A copy would name the same folder, and whichever died first would delete it under the other.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path / name; }

  std::set<std::string> Names() const { return NamesIn(path); }
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes when this statement ends, so the bytes are flushed before the
  // caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace kw::testing
