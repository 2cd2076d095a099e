# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Debian's Orca, /usr/bin/orca's own main(), without its refusal to run
beside another Orca of the same user: each test has its own session and
accessibility bus, so the other one (a developer's, or a test side by side)
never hears this one's program."""

import runpy
import sys

program = runpy.run_path("/usr/bin/orca", run_name="orca_under_test")
main = program["main"]
main.__globals__["otherOrcas"] = lambda: []
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(main())
