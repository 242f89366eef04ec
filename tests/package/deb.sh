#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The Debian package as a user gets it: made by cpack from the build tree into a temporary folder,
# its control fields and its file list, then unpacked (not installed) and both programs asked for
# their version and usage there, with no display. The metadata it carries must pass the checks
# the desktop and the software centre apply.
set -u
build=${1:?usage: deb.sh BUILD-DIR VERSION APP-ID}
version=${2:?}
app_id=${3:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$work/out/kwadratorium_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "no $deb; cpack made: $(ls "$work/out")"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kwadratorium ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# Found in the programs' shared libraries, and the two the game loads by name.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for dependency in libc6 libstdc++6 libqt6widgets6 libxcb1 qt6-qpa-plugins \
  fonts-dejavu-core; do
  grep -Fxq "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $(field Depends)"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"

# Every file it holds, and only those: nothing of the tests, benchmarks or libraries slips in.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/files"
{
  echo usr/bin/kwadratorium
  echo usr/bin/kwadratorium-tool
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  for size in 16 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/kwadratorium.png"
  done
  echo usr/share/man/man6/kwadratorium.6.gz
  echo usr/share/man/man6/kwadratorium-tool.6.gz
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list above"

root=$work/root
dpkg-deb -x "$deb" "$root"
# A pattern the output must match, or "" for no output at all.
matches() { if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Eq -- "$2" "$1"; fi; }
# expect CODE STDOUT-PATTERN STDERR-PATTERN -- COMMAND...: run without any display.
expect() {
  local code=$1 out_pattern=$2 err_pattern=$3
  shift 4
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/stdout" 2>"$work/stderr"
  local got=$?
  if [ "$got" != "$code" ] || ! matches "$work/stdout" "$out_pattern" ||
    ! matches "$work/stderr" "$err_pattern"; then
    fail "$* gave $got, wanted $code; said '$(cat "$work/stdout")' and '$(cat "$work/stderr")'"
  fi
}
for program in kwadratorium kwadratorium-tool; do
  bin=$root/usr/bin/$program
  expect 0 "^$program $version\$" "" -- "$bin" --version
  expect 0 "^usage:" "" -- "$bin" --help
  expect 2 "" "^usage:" -- "$bin" --verbose
  expect 2 "" "^usage:" -- "$bin" --version --help
done
# Nothing reaches the toolkit, not even its own options.
expect 2 "" "^usage:" -- "$root/usr/bin/kwadratorium" -display :0
file -b "$root/usr/bin/kwadratorium" | grep -q ", stripped" || fail "the game is not stripped"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate-tree --no-net "$root" >"$work/as" 2>&1 ||
  { cat "$work/as"; fail "the software centre's entry or its desktop entry"; }
for page in "$root"/usr/share/man/man6/*.6.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

[ "$failures" = 0 ] && echo "all good"
[ "$failures" = 0 ]
