#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs .ci/run from a fresh clone on two cores that are kept busy by a neighbour:
# two endless loops pinned to the same two cores, the size of the project's
# machines with other work on them, with CI=true and no input, as CI runs it.
# Prints the run's outcome and its time.
#   ci-two-cores.sh [REF]   clones REF (default HEAD) of this repository
# CORES=0,1 picks the two cores; WORKDIR (default a fresh temporary folder) is
# where the clone and its log go; KEEP=1 keeps the clone afterwards.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
ref=${1:-HEAD}
cores=${CORES:-0,1}
workdir=${WORKDIR:-$(mktemp -d)}
mkdir -p "$workdir"
clone="$workdir/pellwick"
log="$workdir/ci-run.log"
rm -rf "$clone"
git clone --quiet --no-local "$top" "$clone"
git -C "$clone" checkout --quiet --detach "$(git -C "$top" rev-parse "$ref")"

loops=()
stop() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ "${KEEP:-0}" != 1 ]; then rm -rf "$clone"; fi
}
trap stop EXIT
for _ in 1 2; do
  taskset -c "$cores" sh -c 'while :; do :; done' &
  loops+=($!)
done

echo "ci-two-cores: $(git -C "$clone" rev-parse --short HEAD) on cores $cores beside two busy loops; log $log"
start=$SECONDS
status=0
CI=true taskset -c "$cores" bash "$clone/.ci/run" </dev/null >"$log" 2>&1 || status=$?
elapsed=$((SECONDS - start))
grep -E '^[0-9]+% tests passed|tests failed out of|^Total Test time' "$log" || true
if [ "$status" -eq 0 ]; then
  echo "ci-two-cores: passed in ${elapsed} s"
else
  echo "ci-two-cores: FAILED (exit $status) after ${elapsed} s; see $log"
fi
exit "$status"
