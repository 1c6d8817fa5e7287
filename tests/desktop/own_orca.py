# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the Orca screen reader for a test, beside any other Orca of the same user.

Orca's launcher refuses to start while another process named orca runs for the user, anywhere
on the machine, and with --replace it kills them all. This runs the installed launcher with
those two steps taken out and without renaming the process to orca, so that the test's Orca
and a user's own never see each other: the test's runs on its own session and accessibility
bus, in its own home, and is ended by its process id.

Usage: python3 own_orca.py [ORCA OPTION...]
"""

import importlib.machinery
import importlib.util
import sys

LAUNCHER = "/usr/bin/orca"


def main():
    loader = importlib.machinery.SourceFileLoader("orca_launcher", LAUNCHER)
    spec = importlib.util.spec_from_loader("orca_launcher", loader)
    launcher = importlib.util.module_from_spec(spec)
    loader.exec_module(launcher)
    launcher.otherOrcas = lambda: []
    launcher.cleanup = lambda *_: None
    launcher.setProcessName = lambda *_: False
    sys.argv = ["orca"] + [a for a in sys.argv[1:] if a not in ("-r", "--replace")]
    return launcher.main()


if __name__ == "__main__":
    sys.exit(main())
