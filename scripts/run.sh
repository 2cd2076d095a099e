#!/usr/bin/env bash
# Builds Pellwick and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake --preset default -S "$top" >/dev/null
cmake --build "$top/build/default" --target pellwick
exec "$top/build/default/app/pellwick"
