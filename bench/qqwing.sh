#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# Solving and rating side by side with qqwing, on the same puzzles at 30 givens as the game makes
# them: each program is timed as one process over the whole batch, best of 3 runs, and the figure
# per puzzle is that time divided by the number of puzzles (a start-up, timed alone on an empty
# input, is also printed; over this many puzzles it is lost in the rounding).
#   bench/qqwing.sh BUILD-DIR [PUZZLES]
set -euo pipefail
build=${1:?usage: qqwing.sh BUILD-DIR [PUZZLES]}
count=${2:-10000}
tool=$build/tools/kwadratorium-tool
command -v qqwing >/dev/null || { echo "qqwing is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" generate --seed 1 --clues 30 --count "$count" | cut -c1-81 >"$work/puzzles"
: >"$work/empty"

# The best wall time of three runs of a command reading the file on standard input, in seconds.
best() {
  local input=$1 best=""
  shift
  for _ in 1 2 3; do
    local start end
    start=$(date +%s%N)
    "$@" <"$input" >/dev/null
    end=$(date +%s%N)
    local t=$((end - start))
    [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  done
  echo "$best"
}
row() {  # row NAME COMMAND...
  local name=$1
  shift
  local all empty
  all=$(best "$work/puzzles" "$@")
  empty=$(best "$work/empty" "$@")
  awk -v n="$name" -v a="$all" -v e="$empty" -v c="$count" \
    'BEGIN { printf "| %s | %.1f µs | %.1f ms |\n", n, a / c / 1000, e / 1e6 }'
}
echo "$count puzzles at 30 givens"
echo "| process | per puzzle | start-up |"
echo "|---|---|---|"
row "kwadratorium-tool solve" "$tool" solve
row "qqwing --solve" qqwing --solve --one-line
row "qqwing --solve --count-solutions" qqwing --solve --count-solutions --one-line
row "kwadratorium-tool rate" "$tool" rate
row "qqwing --solve --stats" qqwing --solve --stats --one-line
