#!/usr/bin/env bash
# Installs what is needed, then builds and tests three ways:
#   1. the normal build: every test, plus the clang-format and clang-tidy checks;
#   2. the whole project with AddressSanitizer + UndefinedBehaviorSanitizer,
#      every test again (widgets included, offscreen);
#   3. the libFuzzer targets (clang), each run for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

# Compiler cache: a second run of this script on the same machine recompiles
# only what changed, wherever the clone lies. Line tables are all the debug
# information the tests' stack traces need, and they compile faster.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

echo "== normal build =="
bash scripts/build.sh -DORVESSA_STATIC_CHECKS=ON "${cache[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build (ASan + UBSan) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVESSA_SANITIZE=ON \
  -DORVESSA_BUILD_BENCH=OFF "${cache[@]}" -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== fuzzing (libFuzzer, about 20 s per target) =="
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DORVESSA_FUZZ=ON \
  -DORVESSA_BUILD_UI=OFF -DORVESSA_BUILD_BENCH=OFF "${cache[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -R '^fuzz_'
