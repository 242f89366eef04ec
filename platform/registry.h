// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The handheld's registry as this program needs it: keys by path, each holding named values of a
// registry type and raw bytes. The desktop keeps them in one text file under the user's
// configuration folder, a line a value ("Skin=1"); every change rewrites that file whole and
// swaps it in, so a crash or a second writer
// never leaves half a store. A store that is missing or cannot be read counts as empty; one that
// cannot be read is never written over (a FIFO, a device, a file without access), and one that
// does not parse is renamed to "registry.broken-N" before a fresh one is written, the newest few of
// them kept. No Qt here.
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

constexpr uint32_t kRegBinary = 3;  // the registry type for uninterpreted bytes

struct RegKey {
  std::string path;
};

// The key when it exists; nullopt when it does not (or the store cannot be read).
std::optional<RegKey> RegOpenKey(const std::string& path);
// The key, created first when it does not exist; nullopt when the store cannot be written.
std::optional<RegKey> RegCreateKey(const std::string& path);
// Copies the value's data into the buffer when it fits in `size` bytes, sets `size` to the data's
// length and `type`, when given, to its registry type. False when the value does not exist or its
// data is longer than `size`; the buffer, `size` and `type` are then left alone.
bool RegQueryValue(const RegKey& key, const std::string& name, void* buffer, uint32_t& size,
                   uint32_t* type = nullptr);
// Creates or replaces the value. False when the store cannot be written.
bool RegSetValue(const RegKey& key, const std::string& name, uint32_t type, const void* data,
                 uint32_t size);
void RegCloseKey(RegKey& key);

// The store's file, "registry" in the program's configuration folder: $XDG_CONFIG_HOME/<program
// name>, else ~/.config/<program name> (platform/program_name.h).
std::string RegistryFilePath();

}  // namespace plat
