// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The Settings in the registry: one raw byte per field under one key, read once at start-up and
// written back when the player confirms them.
#include <cstdint>

#include "model/settings.h"

namespace kw {

constexpr const char* kSettingsKey = "\\Software\\vostrikant\\Kwadratorium";

// The clue counts a stored setting may hold; the tool accepts the same.
constexpr int32_t kFewestClues = 24;
constexpr int32_t kMostClues = 80;

// Takes every stored byte that lies in its field's accepted range; a missing or unreadable value
// is written with the field's current value. Without a key that can be opened or created,
// nothing changes.
void LoadSettings(Settings& settings);
// Writes all five values into the existing key; without one, nothing is stored.
void SaveSettings(const Settings& settings);

}  // namespace kw
