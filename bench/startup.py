#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Start-up to the first frame: the game against a bare Qt Widgets window of the same size with
one text, started alternately on one Xvfb display. Each program writes the moment its first frame
went to the display (see platform/qt/first_frame.h); the time counts from just before the start.
Prints the medians and their ratio.

usage: bench/startup.py [build directory] [runs per program]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
game = os.path.join(build, "app", "kwadratorium")
bare = os.path.join(build, "bench", "kw_bare_window")
for path in (game, bare):
    if not os.access(path, os.X_OK):
        sys.exit(f"missing {path}: build the targets kwadratorium and kw_bare_window first")
if not shutil.which("Xvfb"):
    sys.exit("Xvfb is needed")

work = tempfile.mkdtemp(prefix="kw-startup-")
read_fd, write_fd = os.pipe()
xvfb = subprocess.Popen(
    ["Xvfb", "-displayfd", str(write_fd), "-noreset", "-screen", "0", "1024x768x24", "-nolisten",
     "tcp"], pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(write_fd)
number = b""
while not number.endswith(b"\n"):  # Xvfb writes the number once it takes connections
    chunk = os.read(read_fd, 64)
    if not chunk:
        sys.exit("Xvfb did not start")
    number += chunk
os.close(read_fd)
display = ":" + number.decode().strip()

# A fresh home: the game's settings and its single-instance lock stay out of the user's.
env = dict(os.environ, DISPLAY=display, HOME=work, XDG_CONFIG_HOME=work, XDG_RUNTIME_DIR=work,
           KW_FIRST_FRAME_REPORT="1", QT_QPA_PLATFORM="xcb")
env.pop("WAYLAND_DISPLAY", None)


def first_frame(command):
    """Milliseconds from the start of the command to its first frame, and the window's size."""
    start = time.monotonic_ns()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    said = []
    try:
        for line in proc.stderr:
            if line.startswith("first-frame "):
                _, moment, size = line.split()
                return (int(moment) - start) / 1e6, size
            said.append(line)
        sys.exit(f"{command[0]} on {display} ended without a first frame (exit {proc.wait()}):\n" +
                 "".join(said))
    finally:
        proc.terminate()
        proc.wait()


try:
    # One start of each to warm the disk cache, not counted; the game's window gives the size.
    _, size = first_frame([game])
    width, height = size.split("x")
    first_frame([bare, width, height])
    times = {"game": [], "bare": []}
    for _ in range(runs):
        times["game"].append(first_frame([game])[0])
        times["bare"].append(first_frame([bare, width, height])[0])
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)

game_ms = statistics.median(times["game"])
bare_ms = statistics.median(times["bare"])
print(f"window {width}x{height}, {runs} starts of each, alternately, on display {display}")
print(f"game: median {game_ms:.1f} ms to the first frame")
print(f"bare Qt Widgets window: median {bare_ms:.1f} ms")
print(f"ratio: {game_ms / bare_ms:.2f}")
