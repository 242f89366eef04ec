#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# What the Debian package builds with is what tools/deps.sh installs for a developer: every
# package that debian/control's Build-Depends names (debhelper's compatibility level aside).
set -u
source_dir=${1:?usage: build_depends.sh SOURCE-DIR}
# The field's lines, up to the next field, as bare package names.
names=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$source_dir/debian/control" | sed '1s/^Build-Depends://; $d' |
  tr ',' '\n' | sed 's/[<(\[].*//; s/ //g' | grep -v '^$' | grep -vx debhelper-compat)
[ -n "$names" ] || { echo "FAIL: no Build-Depends read from debian/control"; exit 1; }
installed=$(sed -n '/^play=(/,/^packages=/p' "$source_dir/tools/deps.sh" | tr ' ()' '\n\n\n')
missing=$(grep -Fxv -f <(echo "$installed") <<<"$names")
[ -z "$missing" ] || { echo "FAIL: tools/deps.sh does not install: $missing"; exit 1; }
echo "all good: $(wc -w <<<"$names") build dependencies"
