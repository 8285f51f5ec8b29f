#!/usr/bin/env bash
# Configures and builds the normal (optimised) build in ./build.
#   build.sh [CONFIGURE_OPTION...] [-- TARGET...]
# Builds everything (programs, tests, benchmarks) unless targets are named
# after `--`.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=()
targets=()
while (($#)); do
  if [[ "$1" == "--" ]]; then
    shift
    targets=("$@")
    break
  fi
  configure+=("$1")
  shift
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
if ((${#targets[@]})); then
  cmake --build build -j"$(nproc)" --target "${targets[@]}"
else
  cmake --build build -j"$(nproc)"
fi
