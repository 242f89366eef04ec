#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Measures how many single-point changes of the code the tests catch.

  tools/mutation_sample.py draw SEED COUNT [EXCLUDE.json ...] > sample.json
      Lists every place in the measured files where one operator applies, and draws COUNT of them
      with SEED, leaving out the places of earlier samples.
  tools/mutation_sample.py run TREE BUILD sample.json > results.tsv
      For each change: applies it in TREE (a separate checkout of the same commit, never the one being worked in),
      builds the test programs that cover its file in BUILD, runs them until one fails, and puts
      the file back. One line per change: id, CAUGHT / SURVIVED / NOCOMPILE, where, what.

A survivor is not yet a gap: read it. Some changes alter nothing a person or a file could see
(an unused start value, a loop bound past a table's used part), and some are caught only by the
sanitizer build, which this runner leaves out (build it there and run the one program to see).

Operators: a comparison to its neighbour (< <=, > >=, == !=), && and ||, + and -, += and -=, an
integer literal one up or one down, true and false, ++ and --, and a whole simple statement dropped.

A whole measurement, from the root of this checkout, in a second checkout of the same commit:

  git worktree add --detach ../kw-mutants HEAD
  cmake -S ../kw-mutants -B ../kw-mutants/build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \\
      -DKW_WERROR=ON
  cmake --build ../kw-mutants/build
  tools/mutation_sample.py draw 9301 150 > sample.json
  tools/mutation_sample.py run ../kw-mutants ../kw-mutants/build sample.json > results.tsv
  grep -c CAUGHT results.tsv; grep SURVIVED results.tsv
"""
import glob
import json
import os
import random
import re
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MEASURED = ['model/*.[ch]*', 'aids/*.[ch]*', 'generator/*.[ch]*', 'puzzles/*.[ch]*',
            'storage/*.[ch]*', 'ui/*.[ch]*', 'platform/file_replace.cpp', 'platform/registry.cpp',
            'platform/qt/single_instance.cpp', 'app/commands.cpp', 'app/keys.cpp',
            'app/saved_game_commands.cpp']
CORE = ['test_model', 'test_aids', 'test_storage', 'test_generator', 'test_puzzles', 'test_ui',
        'test_platform', 'test_platform_qt', 'test_app', 'ctest:^Tool\\.']
# The model's tests press by pixel and key through these headers.
PRESSED = ('ui/press.h', 'ui/layout.h')
SWAPS = {' < ': ' <= ', ' <= ': ' < ', ' > ': ' >= ', ' >= ': ' > ', ' == ': ' != ', ' != ': ' == ',
         ' && ': ' || ', ' || ': ' && ', ' + ': ' - ', ' - ': ' + ', ' += ': ' -= ', ' -= ': ' += '}


def covering_tests(rel):
    """The programs that cover a file, the likeliest to catch a change first."""
    folder = rel.split('/')[0]
    if folder in ('model', 'aids', 'generator', 'puzzles', 'storage'):
        own = 'test_' + folder
        return [own] + [t for t in CORE if t != own]
    if rel in PRESSED:
        return ['test_model', 'test_ui', 'test_app']
    if folder == 'ui':
        return ['test_ui', 'test_app']
    if rel == 'platform/qt/single_instance.cpp':
        # Sessions on two displays are told apart only by real ones.
        return ['test_platform_qt', 'test_app', 'ctest:^EndToEnd\\.(WaylandWindow|DeadDisplay)$']
    if folder == 'platform':
        return ['test_platform', 'test_platform_qt', 'test_storage', 'test_app']
    return ['test_app']


def blank_literals(line):
    """The line with its string and character literals and a trailing // comment blanked."""
    out, i = list(line), 0
    while i < len(line):
        if line.startswith('//', i):
            out[i:] = ' ' * (len(line) - i)
            break
        if line[i] in '"\'':
            j = i + 1
            while j < len(line) and line[j] != line[i]:
                j += 2 if line[j] == '\\' else 1
            out[i + 1:min(j, len(line))] = ' ' * (min(j, len(line)) - i - 1)
            i = j
        i += 1
    return ''.join(out)


def places(rel):
    lines = open(os.path.join(ROOT, rel)).read().split('\n')
    in_comment = False
    for no, line in enumerate(lines):
        s = line.strip()
        if in_comment:
            in_comment = '*/' not in s
            continue
        if s.startswith('/*'):
            in_comment = '*/' not in s
            continue
        if not s or s.startswith(('//', '#', 'static_assert')):
            continue
        m = blank_literals(line)
        for old, new in SWAPS.items():
            for hit in re.finditer(re.escape(old), m):
                yield no, hit.start(), old, new
        for hit in re.finditer(r'(?<![\w.])(\d+)(?![\w.])', m):
            v = int(hit.group(1))
            for new in sorted({v + 1, max(v - 1, 0)} - {v}):
                yield no, hit.start(), hit.group(1), str(new)
        for hit in re.finditer(r'\b(true|false)\b', m):
            yield no, hit.start(), hit.group(1), 'false' if hit.group(1) == 'true' else 'true'
        for hit in re.finditer(r'\+\+|--', m):
            yield no, hit.start(), hit.group(0), '--' if hit.group(0) == '++' else '++'
        if (s.endswith(';') and '{' not in s and '}' not in s and
                not s.startswith(('return', 'using', 'namespace', 'case', 'default'))):
            yield no, None, line, ''


def draw(seed, count, excluded_files):
    excluded = set()
    for f in excluded_files:
        excluded |= {(m['file'], m['line'], m['col'], m['to']) for m in json.load(open(f))}
    files = sorted({os.path.relpath(p, ROOT) for g in MEASURED for p in glob.glob(os.path.join(ROOT, g))})
    every = [(rel, *p) for rel in files for p in places(rel)]
    every = [p for p in every if (p[0], p[1], p[2], p[4]) not in excluded]
    sample = []
    for k, (rel, no, col, old, new) in enumerate(random.Random(seed).sample(every, count)):
        lines = open(os.path.join(ROOT, rel)).read().split('\n')
        changed = '' if col is None else lines[no][:col] + new + lines[no][col + len(old):]
        # Enough lines around the change to find it in one place only.
        lo, hi, whole = no, no + 1, '\n'.join(lines)
        while whole.count('\n'.join(lines[lo:hi]) + '\n') > 1 and (lo > 0 or hi < len(lines)):
            lo, hi = max(lo - 1, 0), min(hi + 1, len(lines))
        after = lines[lo:no] + ([changed] if col is not None else []) + lines[no + 1:hi]
        sample.append({'id': f's{seed}_{k:03d}', 'file': rel, 'line': no, 'col': col, 'to': new,
                       'shown': f"{rel}:{no + 1}: {lines[no].strip()}  =>  {changed.strip() or '(dropped)'}",
                       'old': '\n'.join(lines[lo:hi]) + '\n',
                       'new': '\n'.join(after) + ('\n' if after else ''),
                       'tests': covering_tests(rel)})
    json.dump(sample, sys.stdout, indent=1)
    print(f'{len(every)} places; {count} drawn', file=sys.stderr)


def first_failure(build, tests, env):
    for t in tests:
        if t.startswith('ctest:'):
            r = subprocess.run(['ctest', '--test-dir', build, '-R', t[6:], '--timeout', '60'],
                               capture_output=True, text=True, env=env)
            if r.returncode != 0:
                return 'CAUGHT ctest: ' + ' '.join(l.strip() for l in r.stdout.splitlines()
                                                   if 'Failed' in l)[:200]
            continue
        with open(os.path.join(build, 'mutation-test.out'), 'w+') as out:
            r = subprocess.run(['timeout', '60', os.path.join(build, 'tests', t), '--gtest_brief=1'],
                               stdout=out, stderr=subprocess.DEVNULL, env=env, cwd=build)
            out.seek(0)
            failed = [l.strip()[:160] for l in out if l.startswith('[  FAILED  ]')][:2]
        if r.returncode != 0:
            return f'CAUGHT {t}: ' + ('; '.join(failed) or f'exit {r.returncode}')
    return 'SURVIVED'


def run(tree, build, sample_file):
    # A stopped run still puts the changed file back (the finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    tree, build = os.path.abspath(tree), os.path.abspath(build)
    if os.path.realpath(tree) == os.path.realpath(ROOT):
        sys.exit('run the changes in a separate checkout, not in this one')
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen:configfile=' +
               os.path.join(tree, 'tests/desktop_screen.json'))
    for m in json.load(open(sample_file)):
        path = os.path.join(tree, m['file'])
        source = open(path).read()
        if source.count(m['old']) != 1:
            print(f"{m['id']}\tNOTFOUND\t{m['shown']}", flush=True)
            continue
        start = time.time()
        open(path, 'w').write(source.replace(m['old'], m['new']))
        try:
            targets = [t for t in m['tests'] if not t.startswith('ctest:')]
            if len(targets) < len(m['tests']):
                targets += ['kwadratorium-tool', 'kwadratorium']
            b = subprocess.run(['cmake', '--build', build, '--target'] + targets,
                               capture_output=True, text=True)
            verdict = 'NOCOMPILE' if b.returncode != 0 else first_failure(build, m['tests'], env)
        finally:
            open(path, 'w').write(source)
        print(f"{m['id']}\t{verdict}\t{m['shown']}\t{time.time() - start:.0f}s", flush=True)


if __name__ == '__main__':
    if sys.argv[1:] in (['--help'], ['-h']):
        print(__doc__)
    elif len(sys.argv) >= 4 and sys.argv[1] == 'draw':
        draw(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:])
    elif len(sys.argv) == 5 and sys.argv[1] == 'run':
        run(*sys.argv[2:])
    else:
        sys.exit(__doc__)
