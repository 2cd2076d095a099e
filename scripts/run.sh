#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pellwick alone (no tests, no benchmarks) in build/app and starts it.
# Installs only what building and running the program needs: no print server,
# no printer, no X server and no test tool reaches the machine through this.
#   run.sh              installs what is missing, builds, starts the program
#   run.sh --packages   prints the packages it would install, and does nothing else
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lists=(runtime build)
if [ "${1:-}" = "--packages" ]; then
  exec bash "$top/scripts/install-deps.sh" --print "${lists[@]}"
fi
bash "$top/scripts/install-deps.sh" "${lists[@]}"
cmake --preset app -S "$top" >/dev/null
cmake --build "$top/build/app"
exec "$top/build/app/app/pellwick"
