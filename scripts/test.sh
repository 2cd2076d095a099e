#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pellwick with its tests and runs every test. Pass "sanitize" to build and
# test under AddressSanitizer and UndefinedBehaviorSanitizer instead.
#   test.sh [default|sanitize]   installs what is missing, builds, runs every test
#   test.sh --packages           prints the packages it would install, and does nothing else
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lists=(runtime build test)
if [ "${1:-}" = "--packages" ]; then
  exec bash "$top/scripts/install-deps.sh" --print "${lists[@]}"
fi
preset=${1:-default}
bash "$top/scripts/install-deps.sh" "${lists[@]}"
cd "$top"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
