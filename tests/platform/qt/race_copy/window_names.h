// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#pragma once
// The window class and title a copy in the race registers, which the tests look for.
namespace race {
constexpr const char* kRaceClass = "RaceClass";
constexpr const char* kRaceTitle = "Race";
}  // namespace race
