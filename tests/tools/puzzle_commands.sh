#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# kwadratorium-tool's puzzle commands (solve, rate, import, export, generate's new options and the
# commands' own help): a table of inputs, hostile ones among them, against what the tool prints
# and the exit code it ends with.
set -u
tool=${1:?usage: puzzle_commands.sh PATH-TO-TOOL}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
puzzle=207000008090000060000265900900080001006507400000439000480090000630800010100300084
solution=267943158594178362318265947943682571826517493751439826482791635635824719179356284
dots=${puzzle//0/.}
# The puzzle drawn as a grid, with a title line above it.
grid() {
  echo "Sudoku of the day"
  for ((r = 0; r < 9; r++)); do
    ((r % 3 == 0)) && echo "+-------+-------+-------+"
    line=""
    for ((c = 0; c < 9; c++)); do
      ((c % 3 == 0)) && line+="| "
      line+="${dots:r*9+c:1} "
    done
    echo "$line|"
  done
  echo "+-------+-------+-------+"
}
grid >"$work/grid.txt"
printf '%s\n# a comment\n\n%s\n%s\n' "$puzzle" "${puzzle:0:80}" "200${puzzle:3}" >"$work/lines.txt"
head -c 100000 /dev/urandom >"$work/binary"
head -c 70000000 /dev/zero | tr '\0' '1' >"$work/huge" 2>/dev/null
mkdir "$work/folder"
mkfifo "$work/fifo"

# name # exit code # what the output must hold (grep -E, output and errors together) # input file
# (- for none) # arguments
cases=(
  "solve one line#0#^$solution\$#-#solve"
  "solve a grid#0#^$solution\$#$work/grid.txt#solve $work/grid.txt"
  "one a line, the code of the first refused#1#^$solution\$#-#solve $work/lines.txt"
  "80 digits#1#not a Sudoku: 80 cells, 81 needed#-#solve"
  "82 digits#1#not a Sudoku: 82 cells, 81 needed#-#solve"
  "binary#1#not a Sudoku#$work/binary#solve"
  "huge#1#more than 64 MiB#$work/huge#solve"
  "a digit twice#3#no solution: row 1 has two 2s#-#solve"
  "no solution#3#^no solution\$#-#solve"
  "several solutions#4#more than one solution#-#solve"
  "a missing file#1#No such file#-#solve $work/missing"
  "a folder#1#Is a directory#-#solve $work/folder"
  "two files#2#usage#-#solve a b"
  "rate#0#^easy hidden-single naked-single=44 hidden-single=7\$#-#rate"
  "rate steps#0#^r1c2 = 6  naked-single#-#rate --steps"
  "rate several#4#more than one solution#-#rate"
  "rate 80 digits#1#not a Sudoku: 80 cells#-#rate"
  "import to a folder#1#File cannot be opened for writing#-#import $work/folder"
  "import several#4#more than one solution#-#import $work/x.kwr"
  "import binary#1#not a Sudoku#$work/binary#import $work/binary $work/x.kwr"
  "import without a name#2#usage#-#import"
  "export a missing file#1#File cannot be opened#-#export $work/missing.kwr"
  "export a FIFO#1#This is not a valid file!#-#export $work/fifo"
  "export a puzzle text#1#This is not a valid file!#-#export $work/grid.txt"
  "show help#0#kwadratorium-tool show FILE#-#show --help"
  "generate help#0#N: the givens, 24 to 80#-#generate --help"
  "solve help#0#kwadratorium-tool solve#-#solve --help"
  "generate rated#0#^[0-9]{81} [0-9]{81} [0-9]+ (simple|easy|intermediate|hard|expert)\$#-#generate --seed 3 --clues 30 --rate"
  "generate kwr without a folder#2#usage#-#generate --seed 3 --clues 30 --format=kwr"
  "generate a folder without kwr#2#usage#-#generate --seed 3 --clues 30 --out $work"
  "generate into a missing folder#1#File cannot be opened for writing#-#generate --seed 3 --clues 30 --format=kwr --out $work/missing"
  "generate 81 givens#2#usage#-#generate --seed 3 --clues 81"
)
inputs=("$puzzle" "$dots" "$dots" "${puzzle:0:80}" "${puzzle}1" "" "" "22${puzzle:2}" \
  "123456780000000009$(printf '0%.0s' {1..63})" "200${puzzle:3}" "" "" "" \
  "$puzzle" "$puzzle" "200${puzzle:3}" "${puzzle:0:80}" "$puzzle" "200${puzzle:3}" "" "" "" "" \
  "" "" "" "" "" "" "" "" "")
for i in "${!cases[@]}"; do
  IFS='#' read -r name code pattern file args <<<"${cases[$i]}"
  if [ "$file" = - ]; then
    out=$(printf '%s\n' "${inputs[$i]}" | timeout 60 "$tool" $args 2>&1)
  else
    out=$(timeout 60 "$tool" $args <"$file" 2>&1)
  fi
  got=$?
  if [ "$got" != "$code" ] || ! grep -qE -- "$pattern" <<<"$out"; then
    fail "$name: '$args' gave $got, wanted $code and /$pattern/; said: ${out:0:300}"
  fi
done

# A puzzle imported, loaded by the game's own reader and exported again.
"$tool" import "$work/grid.txt" "$work/game.kwr" || fail "import gave $?"
[ "$("$tool" export "$work/game.kwr")" = "$dots" ] || fail "export differs"
"$tool" show "$work/game.kwr" | grep -q "Selection: column 4, row 4" || fail "selection"
# Generated saved games: each named on the output with its class, each loadable.
out=$("$tool" generate --seed 3 --clues 36 --count 2 --format=kwr --out "$work/folder" --rate)
[ "$(wc -l <<<"$out")" = 2 ] && grep -qE "^$work/folder/puzzle-2.kwr (simple|easy|intermediate|hard|expert)\$" <<<"$out" ||
  fail "generate --format=kwr said: $out"
line=$("$tool" generate --seed 3 --clues 36 --count 2 | tail -1)
[ "$("$tool" export "$work/folder/puzzle-2.kwr")" = "$(tr 0 . <<<"${line:0:81}")" ] ||
  fail "the saved game is not the generated puzzle"
# One puzzle a line: a result a line, in order.
[ "$("$tool" solve "$work/lines.txt")" = "$solution
not a Sudoku: 80 cells, 81 needed
more than one solution" ] || fail "one a line"
# A stray character named by its line in the list and its column, Windows line ends or not; the
# same list from a file, through standard input as a file, and through a pipe.
printf '%s\r\n# a comment\r\n%s\r\n%s\r\n' "$puzzle" "${puzzle:0:16}é${puzzle:17}" "$dots" >"$work/stray.txt"
want="$solution
not a Sudoku: line 3 has a stray character in column 17
$solution"
[ "$("$tool" solve "$work/stray.txt")" = "$want" ] || fail "stray character in a file"
[ "$("$tool" solve <"$work/stray.txt")" = "$want" ] || fail "stray character from standard input"
[ "$(cat "$work/stray.txt" | "$tool" solve)" = "$want" ] || fail "stray character through a pipe"
[ "$(printf '%s\n' "${puzzle:0:16}x${puzzle:17}" | "$tool" solve)" = \
  "not a Sudoku: line 1 has a stray character in column 17" ] || fail "stray character alone"
# Output that cannot be written: code 1 and a message, as for the other commands.
for command in "solve" "rate --steps" "export $work/game.kwr" "generate --help"; do
  out=$(printf '%s\n' "$puzzle" | "$tool" $command 2>&1 >/dev/full)
  code=$?
  [ "$code" = 1 ] && grep -q "cannot write the output" <<<"$out" || fail "$command to a full disk: $code, $out"
done
[ "$failures" = 0 ] && echo "all good"
[ "$failures" = 0 ]
