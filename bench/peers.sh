#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The outside-puzzle solver and the rater side by side with their peers, in one run pinned to one
# core: tdoku, the fastest published solver, built here from its public source twice (for this
# machine, -march=native, and for plain x86-64), and qqwing's library. The sets: the game's Expert
# (30 givens), qqwing's expert puzzles of the tool tests, the hill-climbed slow inputs of
# bench/hard_inputs.txt, and tdoku's 17-clue, top1465 and forum-hardest sets where a folder of
# them is given (tdoku keeps them in data.zip; copies named puzzles2_17_clue and so on serve too).
#   bench/peers.sh BUILD-DIR [TDOKU-SOURCE [DATA-DIR [CORE [MAX]]]]
# MAX (default 2000) keeps the first puzzles of each set: qqwing takes milliseconds a puzzle on
# the hardest ones.
# TDOKU-SOURCE is a checkout or a bare git directory of tdoku; without one, or when it does not
# build, the tdoku columns are left out and the rest still runs. Nothing of tdoku is kept.
set -euo pipefail
build=${1:?usage: peers.sh BUILD-DIR [TDOKU-SOURCE [DATA-DIR [CORE [MAX]]]]}
tdoku=${2:-}
data=${3:-}
core=${4:-2}
most=${5:-2000}
here=$(cd "$(dirname "$0")" && pwd)
driver=$build/bench/kw_bench_sets
tool=$build/tools/kwadratorium-tool
[ -x "$driver" ] || { echo "no $driver: build the kw_bench_sets target first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

libs=()
if [ -n "$tdoku" ] && [ -e "$tdoku" ]; then
  src=$work/tdoku
  mkdir -p "$src"
  if [ -d "$tdoku/objects" ] || [ -f "$tdoku/HEAD" ] && [ ! -d "$tdoku/src" ]; then
    # Only what the build needs: a mirror may lack the large files.
    git --git-dir="$tdoku" archive HEAD CMakeLists.txt include src test other 2>/dev/null |
      tar -x -C "$src"
  else
    cp -r "$tdoku"/. "$src"
  fi
  # The zip of data sets comes with the source when it is at hand.
  if [ -z "$data" ] && [ -s "$src/data.zip" ] && command -v unzip >/dev/null; then
    unzip -q -o "$src/data.zip" -d "$work/data" && data=$work/data
  fi
  for arch in native x86-64; do
    if cmake -S "$src" -B "$work/build-$arch" -DCMAKE_BUILD_TYPE=Release -DARCH=$arch \
      >"$work/build-$arch.log" 2>&1 &&
      cmake --build "$work/build-$arch" --target tdoku_shared -j4 >>"$work/build-$arch.log" 2>&1; then
      libs+=(--tdoku "march $arch=$work/build-$arch/libtdoku_shared.so")
    else
      echo "tdoku did not build for $arch (see its log): left out"
      tail -5 "$work/build-$arch.log"
    fi
  done
else
  echo "no tdoku source given: tdoku left out"
fi

"$tool" generate --seed 1 --clues 30 --count 1000 | cut -c1-81 >"$work/expert30"
grep -v '^#' "$here/../tests/tools/qqwing_puzzles.txt" | tail -250 >"$work/qqwing_expert"
sets=("game-expert-30=$work/expert30" "qqwing-expert=$work/qqwing_expert")
if [ -n "$data" ]; then
  for pair in 17-clue=puzzles2_17_clue top1465=puzzles3_magictour_top1465 \
    forum-hardest-1106=puzzles6_forum_hardest_1106 \
    forum-hardest-1905-11+=puzzles5_forum_hardest_1905_11+; do
    [ -s "$data/${pair#*=}" ] && sets+=("${pair%%=*}=$data/${pair#*=}")
  done
else
  echo "no data folder: the 17-clue, top1465 and forum-hardest sets are left out"
fi

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; pinned to core $core"
echo "times in µs per puzzle; cold: each puzzle once, in turn; hot: best of 5 in a row"
echo "at most $most puzzles a set, the first ones of its file"
taskset -c "$core" "$driver" --max "$most" "${libs[@]}" "${sets[@]}"
# qqwing takes seconds over some of the hunted grids: they run without it.
taskset -c "$core" "$driver" --no-qqwing "${libs[@]}" "hill-climbed=$here/hard_inputs.txt" | tail -n +3
