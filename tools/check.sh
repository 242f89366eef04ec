#!/usr/bin/env bash
# Builds everything and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# Warnings stop the run here, though not a user's build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_WERROR=ON \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build -j"$(nproc)"
# Every source through clang++ as well, parsed for its warnings but not compiled: a minute
# instead of a second full build.
cmake -DBUILD=build -DOUT=build/clang_syntax.txt -P tools/clang_syntax.cmake
xargs -d '\n' -P "$(nproc)" -I{} sh -c {} <build/clang_syntax.txt
ctest --test-dir build --output-on-failure -j"$(nproc)"

# Then every test again, built with AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer
# and the C++ library's bounds checks; any report stops its test program and fails the run.
# Benchmarks are left out: they are measured in the plain build only.
# The options hold for the test listing during the build too.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON -DKW_WITH_BENCH=OFF \
  -DKW_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
