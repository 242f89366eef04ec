#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Builds the saved-game fuzz target with clang and libFuzzer and runs it for SECONDS (default 60)
# on one core, at the lowest priority. New inputs go to build-fuzz/corpus, inputs that break a
# property to build-fuzz/artifacts; the seeds in fuzz/corpus are only read.
#   fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a \
    >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang \
    libclang-rt-dev
fi

flock /tmp/kw-build.lock cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKW_FUZZ=ON -DKW_WITH_UI=OFF \
  -DKW_WITH_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
flock /tmp/kw-build.lock cmake --build build-fuzz -j2 --target saved_game_fuzz make_corpus
mkdir -p build-fuzz/corpus build-fuzz/artifacts
# One process without -jobs/-workers: libFuzzer then fuzzes in this process, on one core.
exec nice -n 19 build-fuzz/saved_game_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -dict=fuzz/saved_game.dict -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 "$@" \
  build-fuzz/corpus fuzz/corpus
