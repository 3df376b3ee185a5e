#!/usr/bin/env python3
"""Translates the program module's 68k source units into C++ routines; the
work is in the translator package beside this script (tools/translator),
whose cli module describes the command line."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from translator.cli import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main(sys.argv))
