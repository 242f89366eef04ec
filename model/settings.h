// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The five preferences that outlive the program, with their start values.
#include <cstdint>

namespace kw {

constexpr int32_t kLanguageGerman = 0;
constexpr int32_t kLanguageEnglish = 1;

struct Settings {
  int32_t skin = 1;
  // German until start-up sets the English default right before the store is read.
  int32_t language = kLanguageGerman;
  int32_t clueCount = 42;
  int32_t doubleValuesFlag = 1;
  int32_t wrongValuesFlag = 0;
};

}  // namespace kw
