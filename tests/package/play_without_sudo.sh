#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# tools/play.sh for a user who is not root and has no sudo: it names the missing packages and
# the command that installs them, exits 1, and builds nothing. The user, the missing packages and
# the PATH without sudo are made with small stand-ins for id, dpkg-query and cmake.
set -u
source_dir=${1:?usage: play_without_sudo.sh SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
for command in bash dirname grep cat; do ln -s "$(command -v "$command")" "$bin/$command"; done
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || echo "uid=1000(player)"\n' >"$bin/id"
printf '#!/bin/sh\ncase "$3" in qt6-base-dev|libgl-dev) exit 1 ;; esac\nprintf "install ok installed"\n' \
  >"$bin/dpkg-query"
printf '#!/bin/sh\ntouch "%s/built"\n' "$work" >"$bin/cmake"
cp "$bin/cmake" "$bin/apt-get"
chmod +x "$bin"/*

DISPLAY=:99 PATH=$bin "$source_dir/tools/play.sh" >"$work/out" 2>"$work/err"
code=$?
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ "$code" = 1 ] || fail "exit $code, wanted 1"
grep -qx "Missing Debian packages: qt6-base-dev libgl-dev" "$work/err" || fail "no list of the missing"
grep -qx "Install them as root with: apt-get install qt6-base-dev libgl-dev" "$work/err" ||
  fail "no command to install them"
[ ! -e "$work/built" ] || fail "it went on to build or to apt-get"
[ "$failures" = 0 ] || { echo "it said: $(cat "$work/out" "$work/err")"; exit 1; }
echo "all good"
