// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "platform/program_name.h"

#include <cerrno>

namespace plat {
namespace {

std::string& Given() {
  static std::string name;
  return name;
}

}  // namespace

void SetProgramName(const std::string& name) {
  Given() = name;
}

std::string ProgramName() {
  return Given().empty() ? std::string(program_invocation_short_name) : Given();
}

}  // namespace plat
