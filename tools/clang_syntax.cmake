# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# cmake -DBUILD=<build folder> -DOUT=<file> -P tools/clang_syntax.cmake
# Writes every compile command of a build folder (its compile_commands.json) as clang++ runs it to
# parse the file and report its warnings, without compiling: a second compiler's view of the
# code for a fraction of the cost of a second build. One shell command a line.
file(READ ${BUILD}/compile_commands.json json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(lines "")
foreach(i RANGE ${last})
  string(JSON directory GET "${json}" ${i} directory)
  string(JSON command GET "${json}" ${i} command)
  # The first word is the compiler; the rest are its arguments, shell-quoted as CMake wrote them.
  string(FIND "${command}" " " space)
  string(SUBSTRING "${command}" ${space} -1 arguments)
  string(APPEND lines "cd ${directory} && clang++ ${arguments} -fsyntax-only\n")
endforeach()
file(WRITE ${OUT} "${lines}")
