// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Kwadratorium developers
#include "tools/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kw::tool {

namespace {

// The error of the first write that failed, 0 while none has.
int& FirstError() {
  static int error = 0;
  return error;
}

bool Checked(bool ok) {
  // The first failure is kept and later ones leave it alone. errno is meaningful here because
  // callers set it to 0 before the write; a failure that leaves it 0 is stored as EIO, since 0
  // stands for no failure.
  if (!ok && FirstError() == 0) FirstError() = errno != 0 ? errno : EIO;
  return ok;
}

}  // namespace

bool Print(std::string_view text) {
  if (FirstError() != 0) return false;
  errno = 0;
  return Checked(std::fwrite(text.data(), 1, text.size(), stdout) == text.size());
}

bool PrintF(const char* format, ...) {
  if (FirstError() != 0) return false;
  errno = 0;
  va_list args;
  va_start(args, format);
  const int written = std::vfprintf(stdout, format, args);
  va_end(args);
  return Checked(written >= 0);
}

bool CloseOutput() {
  errno = 0;
  // The result is not tested here: Checked has stored the error, and the close has to follow
  // either way.
  Checked(std::fflush(stdout) == 0);
  errno = 0;
  Checked(std::fclose(stdout) == 0);
  if (FirstError() == 0) return true;
  std::fprintf(stderr, "kwadratorium-tool: cannot write the output to standard output: %s\n",
               std::strerror(FirstError()));
  return false;
}

}  // namespace kw::tool
