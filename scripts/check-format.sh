#!/usr/bin/env bash
# Fails when a C++ file differs from the project's clang-format style.
# Checks the files changed since ORVESSA_FORMAT_BASE (a git revision) when it
# is set, otherwise every tracked C++ file.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${ORVESSA_FORMAT_BASE:-}" ]]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$ORVESSA_FORMAT_BASE" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
((${#files[@]})) || { echo "no C++ files to check"; exit 0; }
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files clean"
