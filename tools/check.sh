#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Builds everything and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# A compiler cache where the machine has one: a clone anywhere finds what another compiled.
cache=()
if command -v ccache >/dev/null; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD
fi
# Warnings stop the run here, though not a user's build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_WERROR=ON "${cache[@]}" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build -j"$(nproc)"
# Every source through clang++ as well, parsed for its warnings but not compiled: a minute
# instead of a second full build.
cmake -DBUILD=build -DOUT=build/clang_syntax.txt -P tools/clang_syntax.cmake
xargs -d '\n' -P "$(nproc)" -I{} sh -c {} <build/clang_syntax.txt
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The fuzz targets, built with clang and run for half a minute on the committed corpus,
# so it never stops building unnoticed: an input that breaks one of its properties fails the run
# (and is kept in build-fuzz/check-artifacts/). fuzz/README.md has the long run.
# A fuzz folder configured from another source folder (an older layout's) is made anew.
grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" build-fuzz/CMakeCache.txt 2>/dev/null || rm -rf build-fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKW_FUZZ=ON -DKW_WITH_UI=OFF -DKW_WITH_BENCH=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target saved_game_fuzz puzzle_text_fuzz
rm -rf build-fuzz/check-corpus && mkdir -p build-fuzz/check-corpus build-fuzz/check-artifacts
build-fuzz/saved_game_fuzz -max_total_time=30 -max_len=8192 -timeout=10 \
  -dict=fuzz/saved_game.dict -artifact_prefix=build-fuzz/check-artifacts/ \
  build-fuzz/check-corpus fuzz/corpus
# The clipboard's puzzle reader likewise, its text and web page forms, for half a minute.
rm -rf build-fuzz/check-puzzle-corpus && mkdir -p build-fuzz/check-puzzle-corpus
build-fuzz/puzzle_text_fuzz -max_total_time=30 -max_len=16384 -timeout=10 \
  -dict=fuzz/puzzle_text.dict -artifact_prefix=build-fuzz/check-artifacts/ \
  build-fuzz/check-puzzle-corpus fuzz/puzzle_corpus

# Then every test again, built with AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer
# and the C++ library's bounds checks; any report stops its test program and fails the run.
# Benchmarks are left out: they are measured in the plain build only.
# The options hold for the test listing during the build too.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON -DKW_WITH_BENCH=OFF \
  -DKW_WERROR=ON "${cache[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
