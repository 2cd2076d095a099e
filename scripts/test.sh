#!/usr/bin/env bash
# Builds Pellwick with its tests and runs every test. Pass "sanitize" to build and
# test under AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
bash "$top/scripts/install-deps.sh"
cd "$top"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
