#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The run command builds the program and nothing else, so a machine with only
# the runtime and build lists must configure it: no Qt Test with the tests off,
# no Google Benchmark unless the benchmarks are asked for by name.
#   program_alone_test.sh SOURCE_DIR
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }

# Google Benchmark made unfindable, as on a machine that never ran the test command.
if out=$(cmake -S "$top" -B "$work/alone" -G Ninja -DPELLWICK_BUILD_TESTS=OFF \
           -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON 2>&1); then
  grep -q "Google Benchmark not found" <<<"$out" || fault "no word that the benchmarks are left out"
  if grep -qE '^Qt6Test_DIR:PATH=/' "$work/alone/CMakeCache.txt"; then fault "Qt Test is looked up with the tests off"; fi
  targets=$(ninja -C "$work/alone" -t targets all | sed 's/:.*//')
  grep -qx 'app/pellwick' <<<"$targets" || fault "the program is not among the targets"
  if unwanted=$(grep -E '(^|/)(bench_[a-z_]+|[a-z_]+_test)$' <<<"$targets"); then
    fault "targets beyond the program: $(tr '\n' ' ' <<<"$unwanted")"
  fi
else
  echo "$out" >&2
  fault "the program alone does not configure without Google Benchmark"
fi

# Asked for by name, missing benchmarks are an error, not a quiet skip.
if cmake -S "$top" -B "$work/asked" -G Ninja -DPELLWICK_BUILD_TESTS=OFF -DPELLWICK_BUILD_BENCH=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/asked.log" 2>&1; then
  fault "PELLWICK_BUILD_BENCH=ON configures without Google Benchmark"
fi

[ "$faults" -eq 0 ] || exit 1
echo "the program configures alone: no Qt Test, no Google Benchmark, no test or benchmark target"
