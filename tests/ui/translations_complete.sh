#!/usr/bin/env bash
# Fails when a text of the interface has no English, or when the translation
# file is not what lupdate makes of the sources (a text that is gone, a
# changed source). Runs lupdate over the sources into a copy of the committed
# file and compares.
#   translations_complete.sh LUPDATE TS_FILE SOURCE_DIR
# `cmake --build build --target orvessa_ui_lupdate` updates the committed file;
# translate its unfinished messages (Qt Linguist or by hand) and commit it.
set -euo pipefail
lupdate=$1 committed=$2 sources=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$committed" "$work/current.ts"
# Headers are named from src/, the folder above the sources: lupdate needs it
# to find the classes the sources' texts belong to.
"$lupdate" -silent -locations none -no-obsolete -I "$(dirname "$sources")" "$sources" \
  -ts "$work/current.ts"

status=0
if grep -q 'type="unfinished"' "$work/current.ts"; then
  echo "Texts without English (unfinished in $(basename "$committed")):"
  grep -B1 'type="unfinished"' "$work/current.ts" | grep '<source>' | sed 's/^ */  /'
  status=1
fi
if ! diff -u "$committed" "$work/current.ts" >"$work/diff"; then
  echo "$(basename "$committed") differs from what lupdate makes of the sources:"
  cat "$work/diff"
  status=1
fi
((status == 0)) && echo "every text has its English"
exit "$status"
