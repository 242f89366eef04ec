// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "storage/settings_store.h"

#include "platform/registry.h"

namespace kw {

namespace {

// A row pairs a value name with a pointer to the Settings member, so a new setting needs just a
// row, provided its range fits one byte.
struct StoredField {
  const char* name;
  int32_t Settings::*field;
  int lo, hi;  // accepted when loading
};

// In the order they are read and written.
constexpr StoredField kFields[] = {
    {"Skin", &Settings::skin, 1, 6},
    {"Language", &Settings::language, 0, 1},
    {"Numbers", &Settings::clueCount, kFewestClues, kMostClues},
    {"Double Values", &Settings::doubleValuesFlag, 0, 1},
    {"Wrong Values", &Settings::wrongValuesFlag, 0, 1},
};

// Keeps the low 8 bits: 80 stays 80, but 300 would become 44.
uint8_t LowByte(int32_t v) {
  return static_cast<uint8_t>(v & 0xFF);
}

}  // namespace

void LoadSettings(Settings& settings) {
  std::optional<plat::RegKey> key = plat::RegOpenKey(kSettingsKey);
  if (!key) key = plat::RegCreateKey(kSettingsKey);
  if (!key) return;
  for (const StoredField& f : kFields) {
    int32_t& field = settings.*f.field;
    // Filled first: a value stored without data reads as the current one.
    uint8_t byte = LowByte(field);
    uint32_t size = 1;
    if (!plat::RegQueryValue(*key, f.name, &byte, size)) {
      const uint8_t current = LowByte(field);
      plat::RegSetValue(*key, f.name, plat::kRegBinary, &current, 1);
      continue;
    }
    // A byte out of range, say 200 for "Numbers", leaves both the field and the stored value
    // alone.
    if (byte >= f.lo && byte <= f.hi) field = byte;
  }
  plat::RegCloseKey(*key);
}

void SaveSettings(const Settings& settings) {
  std::optional<plat::RegKey> key = plat::RegOpenKey(kSettingsKey);
  if (!key) return;
  for (const StoredField& f : kFields) {
    const uint8_t byte = LowByte(settings.*f.field);
    plat::RegSetValue(*key, f.name, plat::kRegBinary, &byte, 1);
  }
  plat::RegCloseKey(*key);
}

}  // namespace kw
