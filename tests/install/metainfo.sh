#!/usr/bin/env bash
# The AppStream metadata passes `appstreamcli validate --no-net` without even
# an informational remark (a missing content rating is only one), launches the
# desktop entry it names, provides the MIME types of the project's package,
# and its newest release is the project's version.
#   metainfo.sh SOURCE_DIR VERSION
set -euo pipefail
src=$1 version=$2
# shellcheck source=tests/install/common.sh
source "$(dirname "$0")/common.sh"
need appstreamcli xmllint

meta=$src/data/$app_id.metainfo.xml
report=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "appstreamcli: $report"
! grep -q '^[IWE]: ' <<<"$report" || fail "appstreamcli remarks: $report"

xp() { xmllint --xpath "$1" "$meta"; }
[[ $(xp 'string(/component/id)') == "$app_id" ]] || fail "component id"
launchable=$(xp 'string(/component/launchable[@type="desktop-id"])')
[[ -f $src/data/$launchable ]] || fail "launchable $launchable is not in data/"
[[ $(xp 'string(/component/releases/release[1]/@version)') == "$version" ]] ||
  fail "newest release is $(xp 'string(/component/releases/release[1]/@version)'), not $version"

provided=$(xp '/component/provides/mediatype/text()')
declared=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$src/data/$app_id.mime.xml" |
  sed 's/^ *type="\(.*\)"$/\1/')
[[ $provided == "$declared" ]] || fail "provides '$provided', the MIME package declares '$declared'"
