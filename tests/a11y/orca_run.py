# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Kwadratorium developers
"""Runs the screen reader with its debug log written line by line, under this script's own name.

python3 orca_run.py LOG PREFS-DIR

The reader's own launcher buffers its log, which a test reads while it runs, and ends every other
process of the user that shares its name, which a test must not do to a reader someone uses.
"""
import sys

from orca import debug

log, prefs = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca  # noqa: E402  (after the log is set up, so its start is logged)

manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
