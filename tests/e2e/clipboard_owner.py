#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Holds the X clipboard the way another program would, for clipboard.sh.

  clipboard_owner.py READY offer TEXT-FILE HTML-FILE   offers text/plain and text/html, as a
                                                       browser does
  clipboard_owner.py READY latin1 TEXT-FILE             offers the text only as STRING, as old
                                                       programs do
  clipboard_owner.py READY silent                      claims the clipboard and never answers
  clipboard_owner.py READY huge MEGABYTES              offers that much text, in parts (INCR)
  clipboard_owner.py READY trickle                     offers text in parts of one byte, each
                                                       half a second after the one before, and
                                                       never ends

READY is a file it writes "owner" to once it holds the clipboard; each request it gets adds a
line "asked TARGET". It ends when another program takes the clipboard, or when killed.
"""

import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

ready_path, mode = sys.argv[1], sys.argv[2]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = d.intern_atom
clipboard, targets, utf8, html, incr = (atom(n) for n in ("CLIPBOARD", "TARGETS", "UTF8_STRING",
                                                          "text/html", "INCR"))
text_plain = atom("text/plain")
forms = {}
if mode == "offer":
    with open(sys.argv[3], "rb") as f:
        forms[utf8] = forms[text_plain] = f.read()
    with open(sys.argv[4], "rb") as f:
        forms[html] = f.read()
elif mode == "latin1":
    with open(sys.argv[3], "rb") as f:
        forms[Xatom.STRING] = f.read()
elif mode == "trickle":
    forms[utf8] = forms[text_plain] = b"5" * 1000000
elif mode == "huge":
    line = b"5" * 80 + b"\n"
    forms[utf8] = forms[text_plain] = line * (int(sys.argv[3]) * 1024 * 1024 // len(line))
CHUNK = 1 if mode == "trickle" else 256 * 1024
transfers = {}  # (requestor id, property) -> (requestor, type, data, offset)

window.set_selection_owner(clipboard, X.CurrentTime)
d.sync()
if d.get_selection_owner(clipboard) != window:
    sys.exit("could not take the clipboard")
with open(ready_path, "w") as f:
    f.write("owner\n")


def note(text):
    with open(ready_path, "a") as f:
        f.write(text + "\n")


while True:
    e = d.next_event()
    if e.type == X.SelectionClear:
        break
    if e.type == X.PropertyNotify and e.state == X.PropertyDelete:
        key = (e.window.id, e.atom)
        if key in transfers:
            requestor, kind, data, offset = transfers[key]
            if mode == "trickle":
                time.sleep(0.5)
            part = data[offset:offset + CHUNK]
            requestor.change_property(e.atom, kind, 8, part)
            if part:
                transfers[key] = (requestor, kind, data, offset + CHUNK)
            else:
                del transfers[key]
            d.flush()
        continue
    if e.type != X.SelectionRequest:
        continue
    note("asked " + (d.get_atom_name(e.target) or "?"))
    if mode == "silent":
        continue
    prop = e.property or e.target
    requestor = e.requestor
    if e.target == targets:
        requestor.change_property(prop, Xatom.ATOM, 32, [targets] + list(forms))
    elif e.target in forms and (len(forms[e.target]) > 256 * 1024 or mode == "trickle"):
        requestor.change_attributes(event_mask=X.PropertyChangeMask)
        transfers[(requestor.id, prop)] = (requestor, e.target, forms[e.target], 0)
        size = 1000 if mode == "trickle" else len(forms[e.target])  # a lower bound, as INCR says
        requestor.change_property(prop, incr, 32, [size])
    elif e.target in forms:
        requestor.change_property(prop, e.target, 8, forms[e.target])
    else:
        prop = X.NONE
    requestor.send_event(event.SelectionNotify(time=e.time, requestor=requestor,
                                               selection=e.selection, target=e.target,
                                               property=prop))
    d.flush()
