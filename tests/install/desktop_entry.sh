#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a single remark,
# starts the window with the chosen file, and names the icon and every MIME
# type that the project's MIME package declares.
#   desktop_entry.sh SOURCE_DIR
set -euo pipefail
src=$1
# shellcheck source=tests/install/common.sh
source "$(dirname "$0")/common.sh"
need desktop-file-validate xmllint

entry=$src/data/$app_id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate remarks: $report"

key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Exec) == "orvessa %f" ]] || fail "Exec is '$(key Exec)'"
[[ $(key Icon) == "$app_id" ]] || fail "Icon is '$(key Icon)'"
[[ -f $src/data/icons/$(key Icon).svg ]] || fail "no icon data/icons/$(key Icon).svg"

declared=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$src/data/$app_id.mime.xml" |
  sed 's/^ *type="\(.*\)"$/\1/')
[[ -n $declared ]] || fail "the MIME package declares no type"
for type in $declared; do
  [[ ";$(key MimeType);" == *";$type;"* ]] || fail "MimeType lacks $type"
done
