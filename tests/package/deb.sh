#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
# The Debian package as a distribution builds it: the source tree's files (as a fresh clone holds
# them) built with dpkg-buildpackage in BUILD-DIR/package, its tests left out (the build tree's
# own run has them), then judged by lintian, its control fields and file list checked, the
# programs' hardening read from their ELF headers, and the package unpacked (not installed) with
# both programs run from there and the game started on an Xvfb display. Beside it, `cmake
# --install` of the build tree into a DESTDIR and another prefix.
set -u
source_dir=${1:?usage: deb.sh SOURCE-DIR BUILD-DIR VERSION APP-ID}
build=${2:?}
version=${3:?}
app_id=${4:?}
for command in dpkg-buildpackage dh lintian; do
  command -v $command >/dev/null || {
    echo "SKIP: $command is missing (tools/deps.sh installs debhelper and lintian)"
    exit 77
  }
done
# A fixed place inside the build tree, so that a compiler cache finds the last run's objects.
out=$build/package
rm -rf "$out"
mkdir -p "$out/src"
work=$(mktemp -d)
xvfb= game_pid=
trap 'kill $game_pid $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 cp --parents -t "$out/src")
else  # an unpacked release: everything but the build trees
  tar -C "$source_dir" --exclude='./build*' -cf - . | tar -C "$out/src" -xf -
fi
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
if ! (cd "$out/src" && DEB_BUILD_OPTIONS="nocheck parallel=4" DEB_BUILD_PROFILES=nocheck \
  dpkg-buildpackage -us -uc -b >"$out/build.log" 2>&1); then
  tail -n 40 "$out/build.log"
  echo "FAIL: dpkg-buildpackage (the whole log: $out/build.log)"
  exit 1
fi
arch=$(dpkg --print-architecture)
changes=$(ls "$out"/kwadratorium_*_"$arch".changes)
deb=$(ls "$out"/kwadratorium_*_"$arch".deb)

lintian --pedantic --fail-on error,warning "$changes" >"$work/lintian" 2>&1 ||
  fail "lintian: $(cat "$work/lintian")"

# Where the package's build put the programs, as its configuration says.
cache=$(ls "$out"/src/obj-*/CMakeCache.txt)
setting() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
prefix=$(setting CMAKE_INSTALL_PREFIX)
bindir=$(setting CMAKE_INSTALL_BINDIR)
[[ $bindir = /* ]] || bindir=$prefix/$bindir
bindir=${bindir#/}
[ "$bindir" = usr/games ] || fail "the package's programs go to /$bindir, not to /usr/games"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kwadratorium ] || fail "Package: $(field Package)"
[[ $(field Version) =~ ^$version-[0-9]+$ ]] || fail "Version $(field Version) is not $version's"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# Found in the programs' shared libraries, and the fonts the game asks for by name.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libxcb1 fonts-dejavu-core; do
  grep -Fxq "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $(field Depends)"
done
grep -Fq qt6-wayland <<<"$(field Recommends)" || fail "Recommends: $(field Recommends)"

# Every file it holds, and only those: nothing of the tests, benchmarks or libraries slips in.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/files"
{
  echo "$bindir/kwadratorium"
  echo "$bindir/kwadratorium-tool"
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo usr/share/mime/packages/kwadratorium.xml
  for size in 16 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/kwadratorium.png"
  done
  echo usr/share/man/man6/kwadratorium.6.gz
  echo usr/share/man/man6/kwadratorium-tool.6.gz
  echo usr/share/doc/kwadratorium/NEWS.md.gz
  echo usr/share/doc/kwadratorium/changelog.Debian.gz
  echo usr/share/doc/kwadratorium/copyright
  echo usr/share/lintian/overrides/kwadratorium
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list above"

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in kwadratorium kwadratorium-tool; do
  bin=$root/$bindir/$program
  file -b "$bin" | grep -q ", stripped" || fail "$program is not stripped"
  # Built with dpkg-buildflags' hardening: position independent, full RELRO (read-only after
  # relocation, bound at once), the stack protector and the fortified C library calls.
  dynamic=$(readelf -dW "$bin") symbols=$(readelf --dyn-syms -W "$bin")
  grep -q "Flags: .*PIE" <<<"$dynamic" || fail "$program is not a PIE"
  grep -q "GNU_RELRO" <<<"$(readelf -lW "$bin")" || fail "$program has no RELRO"
  grep -q "BIND_NOW" <<<"$dynamic" || fail "$program is not bound now"
  grep -q "__stack_chk_fail" <<<"$symbols" || fail "$program has no stack protector"
  grep -Eq "__[a-z]+_chk@" <<<"$symbols" || fail "$program calls no fortified function"
done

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
  bin=$root/$bindir/$program
  expect 0 "^$program $version\$" "" -- "$bin" --version
  expect 0 "^usage:" "" -- "$bin" --help
  expect 2 "" "^usage:" -- "$bin" --verbose
  expect 2 "" "^usage:" -- "$bin" --version --help
done
expect 0 "^kwadratorium-tool $version\$" "" -- "$root/$bindir/kwadratorium-tool" show --version
# Nothing reaches the toolkit, not even its own options.
expect 2 "" "^usage:" -- "$root/$bindir/kwadratorium" -display :0
expect 1 "" "^No display" -- "$root/$bindir/kwadratorium"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate-tree --no-net "$root" >"$work/as" 2>&1 ||
  { cat "$work/as"; fail "the software centre's entry or its desktop entry"; }
for page in "$root"/usr/share/man/man6/*.6.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  zcat "$page" | head -n 5 | grep -q "^\.TH .* \"Kwadratorium $version\"" ||
    fail "$(basename "$page") does not name version $version"
done

# The file type as a file manager sees it (GLib's guess, from the database the package's type
# compiles to): a saved game the tool wrote, by its name and by its first line alone.
# Debian's own Python, where python3-gi lives.
python=/usr/bin/python3
if command -v update-mime-database >/dev/null && "$python" -c 'import gi' 2>/dev/null; then
  cp -r "$root/usr/share" "$work/share"
  update-mime-database "$work/share/mime" >"$work/mime.log" 2>&1 ||
    fail "update-mime-database refuses the type: $(cat "$work/mime.log")"
  printf '4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........\n' |
    "$root/$bindir/kwadratorium-tool" import - "$work/game.kwr" || fail "import gave $?"
  cp "$work/game.kwr" "$work/game-without-suffix"
  for file in game.kwr game-without-suffix; do
    type=$(XDG_DATA_DIRS=$work/share:/usr/share "$python" -c '
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
name = sys.argv[1]
data = open(name, "rb").read(4096)
guess, _ = Gio.content_type_guess(None if "suffix" in name else name, data)
print(Gio.content_type_get_mime_type(guess))' "$work/$file")
    [ "$type" = application/x-kwadratorium ] || fail "$file is taken for $type"
  done
else
  echo "note: update-mime-database or python3-gi missing, the file type is not checked"
fi

# The installed game starts: its window appears on an X display and it is still running.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  mkdir -m 700 "$work/runtime"
  source "$(dirname "$0")/../e2e/xvfb.sh"
  start_xvfb 320x480 xvfb
  xvfb=$started_xvfb display=$started_display
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config \
    XDG_RUNTIME_DIR=$work/runtime "$root/$bindir/kwadratorium" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=
  for _ in $(seq 300); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Kwadratorium$' 2>/dev/null)
    [ -n "$window" ] || ! kill -0 "$game_pid" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$window" ] && kill -0 "$game_pid" 2>/dev/null ||
    fail "the unpacked game showed no window: $(cat "$work/game.log")"
else
  echo "note: Xvfb or xdotool missing, the unpacked game is not started"
fi

# cmake --install honours DESTDIR, the prefix and the build's binary folder.
build_bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
DESTDIR=$work/destdir cmake --install "$build" --prefix /opt/kw >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"
for program in kwadratorium kwadratorium-tool; do
  [ -x "$work/destdir/opt/kw/$build_bindir/$program" ] ||
    fail "cmake --install put no $program in DESTDIR/opt/kw/$build_bindir"
done
[ -f "$work/destdir/opt/kw/share/mime/packages/kwadratorium.xml" ] || fail "no file type installed"

if [ "$failures" = 0 ]; then
  rm -rf "$out/src"  # the packages and the build's log stay for a look
  echo "all good: $(basename "$deb")"
fi
[ "$failures" = 0 ]
