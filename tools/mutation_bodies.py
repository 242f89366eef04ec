#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Draws single-point changes a second way, to check the figure of tools/mutation_sample.py.

  tools/mutation_bodies.py SEED COUNT [EXCLUDE.json ...] > sample.json
  tools/mutation_bodies.py all [EXCLUDE.json ...] > every.json
  tools/mutation_sample.py run TREE BUILD sample.json > results.tsv

The other sampler draws uniformly over every operator on every line, so long files and busy
lines weigh most. This one draws a function body uniformly first (a two-line helper weighs as
much as the solver's search), then one of the kinds of change that apply in that body, then one
place of that kind. Its kinds are ones the other sampler does not make:
  not    a `!` removed                    cond   an if's condition made true or false
  ret    `return x;` made `return {};`    arg    one argument of a call made `{}`
  ends   .begin() and .end() swapped      index  a subscript made [0]
  minmax std::min and std::max swapped    bits   & and |, << and >> swapped
  swap   a call's two arguments swapped   if     a whole if statement (without else) dropped
The output has the other sampler's format, so its runner runs it. Changes of the EXCLUDE samples
(either sampler's, of any commit) are not drawn again where their lines still read the same.
"""
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from mutation_sample import covering_tests  # noqa: E402

FOLDERS = ['model', 'generator', 'puzzles', 'aids', 'storage', 'ui', 'app']
# app/main.cpp is only the program's entry; no test program links it.
EXTRA = ['platform/registry.cpp', 'platform/qt/single_instance.cpp', 'platform/file_replace.cpp']
KEYWORDS = ('if', 'for', 'while', 'switch', 'return', 'sizeof', 'catch', 'static_cast',
            'reinterpret_cast', 'const_cast', 'decltype', 'alignof', 'noexcept', 'static_assert')


def blank(text):
    """The text with comments, string and character literals blanked to spaces (same length)."""
    out, i, n = list(text), 0, len(text)
    while i < n:
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out[i:j] = ' ' * (j - i)
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [c if c == '\n' else ' ' for c in text[i:j]]
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(')' + m.group(1) + '"', i)
            out[i + 2:end] = [c if c == '\n' else ' ' for c in text[i + 2:end]]
            i = end + len(m.group(1)) + 2
        elif text[i] in '"\'' and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != text[i]:
                j += 2 if text[j] == '\\' else 1
            out[i + 1:j] = ' ' * (j - i - 1)
            i = j + 1
        elif text[i] == '#':  # a preprocessor line
            j = text.find('\n', i)
            j = n if j < 0 else j
            out[i:j] = ' ' * (j - i)
            i = j
        else:
            i += 1
    return ''.join(out)


def match(b, i, open_, close):
    """The index of the bracket that closes the one at i."""
    depth = 0
    for j in range(i, len(b)):
        if b[j] == open_:
            depth += 1
        elif b[j] == close:
            depth -= 1
            if depth == 0:
                return j
    return -1


def bodies(b):
    """(start, end) of every function body not nested in another function."""
    stack, out, last = [], [], 0
    for i, c in enumerate(b):
        if c in ';':
            last = i + 1
        elif c == '{':
            head = b[last:i].strip()
            if all(k in ('ns', 'type') for k in stack):
                if re.search(r'\bnamespace\b', head) or head.startswith('extern'):
                    kind = 'ns'
                elif re.search(r'\b(struct|class|union|enum)\b', head) and '(' not in head:
                    kind = 'type'
                elif ')' in head and not re.search(r'=\s*$|\]\s*$', head) and \
                        not re.match(r'(if|for|while|switch)\b', head):
                    kind = 'func'
                    out.append([i, None])
                else:
                    kind = 'other'
            else:
                kind = 'inner'
            stack.append(kind)
            last = i + 1
        elif c == '}':
            if stack and stack.pop() == 'func':
                for f in out:
                    if f[1] is None and f[0] < i and all(k != 'func' for k in stack):
                        f[1] = i
            last = i + 1
    return [(s, e) for s, e in out if e is not None]


def call_args(b, open_paren):
    """(start, end) of each top-level argument inside the parentheses at open_paren."""
    close = match(b, open_paren, '(', ')')
    args, depth, start = [], 0, open_paren + 1
    for j in range(open_paren + 1, close):
        c = b[j]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif c == '<' and re.match(r'\w', b[j - 1]):  # a template argument list
            pass
        elif c == ',' and depth == 0:
            args.append((start, j))
            start = j + 1
    if b[start:close].strip():
        args.append((start, close))
    return args


def changes(b, text, s, e):
    """Every change in the body b[s:e]: (kind, start, end, replacement)."""
    body = b[s:e]
    found = []
    for m in re.finditer(r'!(?!=)', body):
        found.append(('not', s + m.start(), s + m.end(), ''))
    for m in re.finditer(r'\bif\s*(constexpr\s*)?\(', body):
        if m.group(1):
            continue
        p = s + m.end() - 1
        q = match(b, p, '(', ')')
        if ';' in b[p:q]:  # an if with an initialiser
            continue
        for v in ('true', 'false'):
            found.append(('cond', p + 1, q, v))
        # The whole statement, when no else follows it.
        k = q + 1
        while b[k].isspace():
            k += 1
        end = match(b, k, '{', '}') + 1 if b[k] == '{' else b.find(';', k) + 1
        if not re.match(r'\s*else\b', b[end:]) and not re.search(r'\belse\s*$', b[:s + m.start()]):
            found.append(('if', s + m.start(), end, ''))
    for m in re.finditer(r'\breturn\s+([^;]+);', body):
        if m.group(1).strip() not in ('{}', '0', 'false', 'nullptr'):
            found.append(('ret', s + m.start(1), s + m.end(1), '{}'))
    for m in re.finditer(r'\b([A-Za-z_][\w:]*)\s*(<[^;(){}]*>)?\(', body):
        if m.group(1) in KEYWORDS or m.group(1).split('::')[-1] in KEYWORDS:
            continue
        before = body[:m.start()].rstrip()
        if re.search(r'[\w>&*]$', before) and not re.search(r'\b(return|case|else|do)$', before):
            continue  # a declaration, not a call
        args = call_args(b, s + m.end() - 1)
        for a0, a1 in args:
            if b[a0:a1].strip() not in ('{}', '0'):
                found.append(('arg', a0, a1, '{}'))
        if len(args) == 2:
            (a0, a1), (c0, c1) = args
            x, y = text[a0:a1].strip(), text[c0:c1].strip()
            if x != y:
                found.append(('swap', a0, c1, f'{y}, {x}'))
    for m in re.finditer(r'\b(begin|end|cbegin|cend|rbegin|rend)\(', body):
        other = {'begin': 'end', 'end': 'begin', 'cbegin': 'cend', 'cend': 'cbegin',
                 'rbegin': 'rend', 'rend': 'rbegin'}[m.group(1)]
        found.append(('ends', s + m.start(1), s + m.end(1), other))
    for m in re.finditer(r'(?<=[\w\])])\[', body):
        p = s + m.start()
        q = match(b, p, '[', ']')
        if b[p + 1:q].strip() not in ('0', '') and not re.search(r'\b(int|auto|char|bool)\s+\w+$',
                                                               b[:p]):
            found.append(('index', p + 1, q, '0'))
    for m in re.finditer(r'\bstd::(min|max)\b', body):
        found.append(('minmax', s + m.start(1), s + m.end(1), 'max' if m.group(1) == 'min' else 'min'))
    for m in re.finditer(r'(?<=[\w)\] ])(\||&|<<|>>|\|=|&=)(?=[ \w(])', body):
        op = m.group(1)
        # & after a type or before a name in a declaration is a reference: keep to spaced binaries.
        if body[m.start() - 1] != ' ' or body[m.end()] != ' ':
            continue
        new = {'|': '&', '&': '|', '<<': '>>', '>>': '<<', '|=': '&=', '&=': '|='}[op]
        found.append(('bits', s + m.start(1), s + m.end(1), new))
    return found


def every_body(root=ROOT):
    """(file, text, body start, changes) of every function body that has a change."""
    files = sorted(os.path.relpath(os.path.join(d, f), root)
                   for folder in FOLDERS for d, _, fs in os.walk(os.path.join(root, folder))
                   for f in fs if f.endswith(('.cpp', '.h')) and f != 'main.cpp') + EXTRA
    funcs = []
    for rel in files:
        text = open(os.path.join(root, rel)).read()
        b = blank(text)
        for s, e in bodies(b):
            c = changes(b, text, s, e)
            if c:
                funcs.append((rel, text, s, c))
    return funcs, len(files)


def record(rel, text, kind, a, z, new):
    """The change as the runner takes it: enough lines around it to find it once."""
    changed = text[:a] + new + text[z:]
    lines = text.split('\n')
    lo = text.count('\n', 0, a)
    hi = text.count('\n', 0, z) + 1
    tail = len(lines) - hi  # lines after the change, the same in both texts
    new_lines = changed.split('\n')
    while True:
        old = '\n'.join(lines[lo:hi]) + '\n'
        if text.count(old) == 1 or (lo == 0 and hi == len(lines)):
            break
        lo, hi = max(lo - 1, 0), min(hi + 1, len(lines))
        tail = len(lines) - hi
    after = new_lines[lo:len(new_lines) - tail]
    shown_old = ' '.join(text[a:z].split())[:80]
    return {'file': rel, 'line': lo, 'col': a, 'to': new, 'kind': kind,
            'shown': f"{rel}:{text.count(chr(10), 0, a) + 1}: [{kind}] "
                     f"{shown_old or '(empty)'}  =>  {new or '(dropped)'}",
            'old': old, 'new': '\n'.join(after) + ('\n' if after else ''),
            'tests': covering_tests(rel)}


def excluded_changes(excluded_files):
    return {(m['file'], m['old'], m['new']) for f in excluded_files for m in json.load(open(f))}


def draw(seed, count, excluded_files=()):
    excluded = excluded_changes(excluded_files)
    funcs, nfiles = every_body()
    rng = random.Random(seed)
    chosen, sample, tries = set(), [], 0
    while len(sample) < count and tries < 100 * count:
        tries += 1
        rel, text, s, c = rng.choice(funcs)
        kind = rng.choice(sorted({k for k, *_ in c}))
        kind_, a, z, new = rng.choice([x for x in c if x[0] == kind])
        if (rel, a, z, new) in chosen:
            continue
        chosen.add((rel, a, z, new))
        m = record(rel, text, kind, a, z, new)
        if (rel, m['old'], m['new']) in excluded:
            continue
        sample.append({'id': f'b{seed}_{len(sample):03d}', **m})
    json.dump(sample, sys.stdout, indent=1)
    print(f'{len(funcs)} function bodies in {nfiles} files; {len(sample)} drawn', file=sys.stderr)


def every(excluded_files=()):
    """Every change of every body, but the EXCLUDE samples' ones: the whole of what a sample draws from."""
    excluded = excluded_changes(excluded_files)
    funcs, nfiles = every_body()
    out, seen = [], set()
    for rel, text, s, c in funcs:
        for kind, a, z, new in c:
            m = record(rel, text, kind, a, z, new)
            key = (rel, m['old'], m['new'])
            if key in excluded or key in seen:
                continue
            seen.add(key)
            out.append({'id': f'all_{len(out):04d}', **m})
    json.dump(out, sys.stdout, indent=1)
    print(f'{len(funcs)} function bodies in {nfiles} files; {len(out)} changes', file=sys.stderr)


if __name__ == '__main__':
    if len(sys.argv) >= 3 and sys.argv[1].isdigit() and sys.argv[2].isdigit():
        draw(int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:])
    elif len(sys.argv) >= 2 and sys.argv[1] == 'all':
        every(sys.argv[2:])
    else:
        sys.exit(__doc__)
