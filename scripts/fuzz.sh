#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the text rules' libFuzzer targets with clang under ASan + UBSan in
# build/fuzz (apart from the g++ builds) and runs each, all at once, for a
# bounded time, starting from the seed corpus in fuzz/corpus. Fails when any
# target reports a finding; a finding's input is kept in build/fuzz/findings.
#   PELLWICK_FUZZ_SECONDS  seconds for each target (default 60)
#   fuzz.sh TARGET...      only these targets (default: all)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${PELLWICK_FUZZ_SECONDS:-60}
build=$top/build/fuzz
# cmake and ninja from the build list, clang and its fuzzing runtime from the test list
bash "$top/scripts/install-deps.sh" build test
cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(LeadingNumber SizeReading GuessRules CornerSteps OneCharText)
fi
rm -rf "$build/findings"
mkdir -p "$build/findings" "$build/logs"
pids=()
for target in "${targets[@]}"; do
  # Grown corpora stay in the build tree; the seeds in the repo are read only.
  work=$build/corpus/$target
  mkdir -p "$work"
  dict=()
  if [ "$target" = LeadingNumber ] || [ "$target" = SizeReading ]; then
    dict=(-dict="$top/fuzz/LeadingNumber.dict")
  fi
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/${target}Fuzzer" "$work" "$top/fuzz/corpus/$target" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log=$build/logs/$target.log
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no finding"
  else
    failed=1
    echo "fuzz $target: FINDING (log $log)" >&2
    grep -E -A12 '^(==[0-9]+==ERROR|.*runtime error|LeadingNumber of|ReadSize|OneCharText of|.* on "|.*became)' "$log" \
      | head -40 >&2 || tail -40 "$log" >&2
  fi
done
exit $failed
