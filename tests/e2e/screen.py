# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Takes screenshots of the X display and answers questions about the last one, for play.sh.

One line in, one line out. A screenshot is taken straight from the X server and kept in memory,
so a snapshot costs a few milliseconds and a board of 81 Cells no process per Cell. Coordinates
are screen pixels; a region is "X Y WIDTH HEIGHT".

  snap                       takes a screenshot of the whole screen; answers "ok"
  pixel X Y                  the colour as RRGGBB
  share X Y W H RRGGBB       the share of the region's pixels near that colour, as 0.0000 to 1.0000
  uniform X Y W H            1 when every pixel of the region has the same colour, else 0
  digest [X Y W H]           a fingerprint of the region (of the whole screen without one)
  keep PATH                  writes the last screenshot as a PNG file
"""

import ctypes
import ctypes.util
import hashlib
import struct
import sys
import zlib

# Near as `-fuzz 12%` means it to ImageMagick: a distance in RGB of at most √3 × 12 % of the range.
NEAR = 3 * (0.12 * 255) ** 2


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as reading the pixels needs them."""

    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 2 + [ctypes.c_ulong, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("screen.py: cannot open the display")
root = xlib.XDefaultRootWindow(display)
width, height = xlib.XDisplayWidth(display, 0), xlib.XDisplayHeight(display, 0)
screen = bytes(width * height * 3)  # RGB, row after row


def snap():
    global screen
    image = xlib.XGetImage(display, root, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return "no image"
    try:
        i = image.contents
        # A 24-bit screen keeps a pixel in 32 bits, blue first, on this little-endian machine.
        if (i.bits_per_pixel, i.byte_order, i.bytes_per_line) != (32, 0, width * 4):
            return f"unexpected pixel layout {i.bits_per_pixel} {i.byte_order}"
        bgrx = ctypes.string_at(i.data, width * height * 4)
    finally:
        xlib.XFree(image.contents.data)
        xlib.XFree(image)
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
    screen = bytes(rgb)
    return "ok"


def rows(x, y, w, h):
    """The region's rows as bytes, clipped to the screen."""
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, width), min(y + h, height)
    for row in range(y0, y1):
        start = (row * width + x0) * 3
        yield screen[start : start + (x1 - x0) * 3]


def share(x, y, w, h, colour):
    r, g, b = bytes.fromhex(colour)
    near = total = 0
    for row in rows(x, y, w, h):
        for i in range(0, len(row), 3):
            total += 1
            near += (row[i] - r) ** 2 + (row[i + 1] - g) ** 2 + (row[i + 2] - b) ** 2 <= NEAR
    return f"{near / total if total else 0:.4f}"


def uniform(x, y, w, h):
    first = None
    for row in rows(x, y, w, h):
        first = first or row[:3]
        if row != first * (len(row) // 3):
            return "0"
    return "1"


def digest(x=0, y=0, w=None, h=None):
    md5 = hashlib.md5()
    for row in rows(x, y, width if w is None else w, height if h is None else h):
        md5.update(row)
    return md5.hexdigest()


def keep(path):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    lines = b"".join(b"\0" + row for row in rows(0, 0, width, height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines))
                  + chunk(b"IEND", b""))
    return "ok"


def answer(verb, args):
    if verb == "snap":
        return snap()
    if verb == "keep":
        return keep(args[0])
    numbers = [int(a) for a in args[:4]]
    if verb == "pixel":
        x, y = numbers
        return screen[(y * width + x) * 3 :][:3].hex().upper()
    if verb == "share":
        return share(*numbers, args[4])
    if verb == "uniform":
        return uniform(*numbers)
    if verb == "digest":
        return digest(*numbers)
    return "unknown question " + verb


for line in sys.stdin:
    words = line.split() or [""]
    try:
        reply = answer(words[0], words[1:])
    except (OSError, ValueError, IndexError, TypeError) as error:
        reply = f"error {error}"
    print(reply, flush=True)
