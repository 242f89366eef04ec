#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# kwadratorium-tool rate against qqwing on the same 1,000 puzzles: qqwing's class of each (simple,
# easy, intermediate, expert) and ours must agree, ours "hard" standing for qqwing's "expert"
# (rules qqwing does not know, so it guesses). Prints the table of the two; skips without qqwing.
set -u
tool=${1:?usage: qqwing_agreement.sh PATH-TO-TOOL [PUZZLES]}
puzzles=${2:-$(dirname "$0")/qqwing_puzzles.txt}
command -v qqwing >/dev/null || {
  echo "qqwing is not installed: skipped"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$puzzles" >"$work/puzzles"
qqwing --solve --stats --one-line <"$work/puzzles" | sed -n 's/^Difficulty: //p' | tr A-Z a-z >"$work/theirs"
"$tool" rate "$work/puzzles" | cut -d' ' -f1 >"$work/ours"
total=$(wc -l <"$work/puzzles")
[ "$(wc -l <"$work/theirs")" = "$total" ] && [ "$(wc -l <"$work/ours")" = "$total" ] || {
  echo "FAIL: $total puzzles, $(wc -l <"$work/theirs") rated by qqwing, $(wc -l <"$work/ours") by us"
  exit 1
}
echo "qqwing class, our class: puzzles"
paste -d' ' "$work/theirs" "$work/ours" | sort | uniq -c | awk '{print "  " $2 ", " $3 ": " $1}'
agreed=$(paste -d' ' "$work/theirs" "$work/ours" | awk '$1 == $2 || ($1 == "expert" && $2 == "hard")' | wc -l)
echo "agreement: $agreed of $total"
# Both sides are deterministic; a few puzzles of slack for another qqwing release.
[ $((agreed * 100)) -ge $((total * 99)) ]
