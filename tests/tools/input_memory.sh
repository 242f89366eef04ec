#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# kwadratorium-tool's memory follows its own limits, not its input: 64 MiB of blank lines, one
# line of 64 MiB, long lines of 1 MiB, a list of 400,000 puzzles, from a file and through a pipe,
# each with the answer the tool gives to a small input of the same kind, and a peak resident size
# under 100 MB, as /usr/bin/time measures it.
set -u
tool=${1:?usage: input_memory.sh PATH-TO-TOOL}
command -v /usr/bin/time >/dev/null || { echo "no /usr/bin/time (package time)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
limit=$((100 * 1000 * 1000 / 1024))  # KiB, as time counts them
puzzle=207000008090000060000265900900080001006507400000439000480090000630800010100300084
solution=267943158594178362318265947943682571826517493751439826482791635635824719179356284
blank() { head -c $((64 << 20)) /dev/zero | tr '\0' '\n'; }
one_line() { head -c $((64 << 20)) /dev/zero | tr '\0' 1; }
mib_lines() { for ((i = 0; i < 63; i++)); do head -c $((1 << 20)) /dev/zero | tr '\0' x; echo; done; }
list() { yes "$puzzle" | head -n 400000; }
# name # what makes the input # how it reaches the tool (file or pipe) # command # exit code #
# the first line of the output
cases=(
  "blank lines#blank#file#solve#1#not a Sudoku"
  "blank lines through a pipe#blank#pipe#rate#1#not a Sudoku"
  "one long line#one_line#file#solve#1#not a Sudoku: more than 65536 characters"
  "lines of 1 MiB through a pipe#mib_lines#pipe#solve#1#not a Sudoku: more than 65536 characters"
  "one long line to import#one_line#file#import#1#kwadratorium-tool: .*: not a Sudoku: more than 65536 characters"
  "a list of puzzles#list#file#solve#0#$solution"
  "a list of puzzles through a pipe#list#pipe#rate#0#easy hidden-single"
)
for entry in "${cases[@]}"; do
  IFS='#' read -r name make how command code first <<<"$entry"
  args=$command
  [ "$command" = import ] && args="import $work/input $work/x.kwr"
  if [ "$how" = file ]; then
    $make >"$work/input"
    [ "$command" = import ] || args="$command $work/input"
    /usr/bin/time -f %M -o "$work/peak" "$tool" $args >"$work/out" 2>&1
  else
    $make | /usr/bin/time -f %M -o "$work/peak" "$tool" $args >"$work/out" 2>&1
  fi
  got=$?
  peak=$(tail -1 "$work/peak")
  rm -f "$work/input"
  said=$(head -1 "$work/out")
  if [ "$got" != "$code" ] || ! grep -qE -- "^$first" <<<"$said"; then
    echo "FAIL: $name: exit $got, wanted $code and /^$first/; said: ${said:0:200}"
    failures=$((failures + 1))
  fi
  if ! [ "$peak" -lt "$limit" ] 2>/dev/null; then
    echo "FAIL: $name: peak resident size $peak KiB, the limit $limit KiB"
    failures=$((failures + 1))
  fi
  echo "$name: $peak KiB"
done
[ "$failures" = 0 ] && echo "all good"
[ "$failures" = 0 ]
