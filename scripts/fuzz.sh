#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, sanitizers) if needed and runs each one
# for SECONDS on a scratch copy of its seed corpus; the repository is never
# written to. Prints executions per second and total executions per target.
# Reproducers and full logs go to BUILD_DIR/fuzz-artifacts.
# Exits non-zero if any target crashes or fails a check.
#
# usage: scripts/fuzz.sh [SECONDS] [BUILD_DIR]     (defaults: 60 ./build-fuzz)
set -euo pipefail

seconds=${1:-60}
build=${2:-./build-fuzz}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
targets=(fuzz_number_text fuzz_condition_file fuzz_sweep fuzz_measured_data)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DORVESSA_BUILD_UI=OFF -DORVESSA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_COMPILER=clang++ -DORVESSA_FUZZ=ON
elif ! grep -q '^ORVESSA_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "fuzz.sh: $build is not a fuzz configuration (ORVESSA_FUZZ is off); pick another BUILD_DIR" >&2
  exit 2
fi
cmake --build "$build" -j1 --target "${targets[@]}"

artifacts=$(realpath "$build")/fuzz-artifacts
mkdir -p "$artifacts"
failed=()
summary=()
for t in "${targets[@]}"; do
  log="$artifacts/$t.log"
  echo "== $t: ${seconds} s (log: $log)"
  status=0
  "$root/fuzz/run_target.sh" "$build/fuzz/$t" "$root/fuzz/corpus/$t" "$seconds" "$artifacts" \
    >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  line=$(printf '%-22s exec/s %8s   total executions %10s' "$t" "${rate:-n/a}" "${execs:-n/a}")
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    line+="   FAILED (exit $status)"
    grep -E 'ERROR:|check failed|runtime error|Test unit written' "$log" | head -n 20 >&2 || true
  fi
  summary+=("$line")
done

echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failing targets: ${failed[*]} (reproducers in $artifacts)" >&2
  exit 1
fi
