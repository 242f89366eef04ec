#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# kwadratorium-tool: bad arguments exit 2 with the usage text, a file the game refuses or cannot
# open exits 1 with the game's own message, output that cannot be written exits 1 with a message,
# a good file and a generated puzzle exit 0. Errors are one line naming the program and the
# file.
set -u
tool=${1:?usage: exit_codes.sh PATH-TO-TOOL}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # expect CODE PATTERN -- COMMAND...
  local code=$1 pattern=$2
  shift 3
  local out
  out=$("$@" 2>&1)
  local got=$?
  if [ "$got" != "$code" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: $* gave $got, wanted $code and '$pattern'; said: $out"
    failures=$((failures + 1))
  fi
}
expect 2 usage -- "$tool"
expect 2 usage -- "$tool" frobnicate
expect 2 usage -- "$tool" generate --seed 1
expect 2 usage -- "$tool" generate --seed 1 --clues 23
expect 2 usage -- "$tool" generate --seed x --clues 30
expect 2 usage -- "$tool" show
printf 'KWADRATORIUM\n1 2 3' >"$work/damaged.kwr"
expect 1 "This is not a valid file!" -- "$tool" show "$work/damaged.kwr"
expect 1 "File cannot be opened" -- "$tool" show "$work/missing.kwr"
# Every error is one line naming the program and the file, then why.
printf '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\n' >"$work/grid.txt"
printf 'not a puzzle\n' >"$work/words.txt"
while IFS='#' read -r line command; do
  expect 1 "^$line\$" -- $command
done <<CASES
kwadratorium-tool: $work/damaged.kwr: This is not a valid file!#$tool show $work/damaged.kwr
kwadratorium-tool: $work/missing.kwr: File cannot be opened (No such file or directory)#$tool export $work/missing.kwr
kwadratorium-tool: $work/damaged.kwr: This is not a valid file!#$tool export $work/damaged.kwr
kwadratorium-tool: $work/no/x.kwr: File cannot be opened for writing (No such file or directory)#$tool import $work/grid.txt $work/no/x.kwr
kwadratorium-tool: $work/words.txt: not a Sudoku#$tool import $work/words.txt $work/x.kwr
kwadratorium-tool: $work/none.txt: No such file or directory#$tool import $work/none.txt $work/x.kwr
kwadratorium-tool: $work/no/puzzle-1.kwr: File cannot be opened for writing (No such file or directory)#$tool generate --seed 1 --clues 30 --format=kwr --out $work/no
kwadratorium-tool: /dev/full: File cannot be opened for writing (not a regular file)#$tool import $work/grid.txt /dev/full
kwadratorium-tool: $work: File cannot be opened for writing (Is a directory)#$tool import $work/grid.txt $work
CASES
# Each command answers --version as the program does.
for command in generate show solve rate import export; do
  expect 0 "^$("$tool" --version)\$" -- "$tool" $command --version
done
line=$("$tool" generate --seed 5 --clues 36)
expect 0 "" -- test -n "$line"
# The givens, the solution and the count of candidates; the givens agree with the solution.
read -r givens solution candidates <<<"$line"
[ ${#givens} = 81 ] && [ ${#solution} = 81 ] && [ "$candidates" -ge 1 ] || {
  echo "FAIL: generate printed '$line'"
  failures=$((failures + 1))
}
n=0
for ((i = 0; i < 81; i++)); do
  g=${givens:i:1}
  [ "$g" = 0 ] && continue
  n=$((n + 1))
  [ "$g" = "${solution:i:1}" ] || { echo "FAIL: given $i differs"; failures=$((failures + 1)); }
done
[ "$n" = 36 ] || { echo "FAIL: $n givens"; failures=$((failures + 1)); }
# A puzzle written by the game shows with its selection.
{
  printf 'KWADRATORIUM\n'
  for ((i = 0; i < 81; i++)); do printf '0 %d ' $(((i % 9 + i / 9 * 3 + i / 27) % 9 + 1)); done
  printf '2 7 '
} >"$work/game.kwr"
expect 0 "Selection: column 2, row 7" -- "$tool" show "$work/game.kwr"
# A FIFO is refused at once, not waited on.
mkfifo "$work/fifo.kwr"
expect 1 "This is not a valid file!" -- timeout 10 "$tool" show "$work/fifo.kwr"
# Output to a full device or to a closed one; generating stops at the first failed write.
for out in '>/dev/full' '>&-'; do
  expect 1 "cannot write the output" -- sh -c "\"\$0\" show \"\$1\" $out" "$tool" "$work/game.kwr"
  expect 1 "cannot write the output" -- \
    sh -c "timeout 20 \"\$0\" generate --seed 1 --clues 48 --count 2000000000 $out" "$tool"
done
[ "$failures" = 0 ] && echo "all good"
[ "$failures" = 0 ]
