#!/usr/bin/env bash
# Installs what is needed, builds, and starts Orvessa. Without a display it
# says so and computes a bundled example with the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the two programs: the tests and benchmarks are built by
# scripts/setup-and-test.sh.
bash scripts/build.sh -- orvessa orvessa-cli
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/src/ui/orvessa
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): showing the result table of"
echo "examples/default-set-1.np with the command-line tool instead."
exec ./build/src/cli/orvessa-cli --verdict examples/default-set-1.np
