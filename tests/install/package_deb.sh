#!/usr/bin/env bash
# Builds the Debian package with `cpack -G DEB` into a private directory and
# checks it: the control fields (Depends derived from the linked libraries
# by dpkg-shlibdeps), exactly the files of an install under /usr, owned by
# root with the usual modes, and stripped programs.
#   package_deb.sh SOURCE_DIR BUILD_DIR WITH_UI(ON|OFF) VERSION
set -euo pipefail
src=$1 build=$2 with_ui=$3 version=$4
# shellcheck source=tests/install/common.sh
source "$(dirname "$0")/common.sh"
need cpack dpkg-deb dpkg-shlibdeps readelf

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$work/out/orvessa_${version}_$arch.deb
[[ -f $deb ]] || fail "no ${deb##*/}; cpack made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == orvessa ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == science ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Homepage) == https://* ]] || fail "Homepage: $(field Homepage)"
[[ -n $(field Description) ]] || fail "no Description"

# Depends: one entry per package, version constraints dropped.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort -u)
wanted=(libc6 libstdc++6)
[[ $with_ui == ON ]] && wanted+=(libqt6core6 libqt6gui6 libqt6widgets6 libqcustomplot2.1-qt6)
for pkg in "${wanted[@]}"; do
  grep -qx "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $(field Depends)"
done

dpkg-deb -c "$deb" >"$work/listing"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/listing" | LC_ALL=C sort >"$work/actual"
expected_files "$src" "$with_ui" >"$work/expected"
diff -u "$work/expected" "$work/actual" >&2 || fail "package files differ (- expected, + packaged)"

awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/listing" >&2 ||
  fail "entries not owned by root/root"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6)
       want = ($6 ~ /^usr\/bin\//) ? "-rwxr-xr-x" : "-rw-r--r--"
       if ($1 != want) { print; bad = 1 } }
     END { exit bad }' "$work/listing" >&2 || fail "unexpected file modes"

dpkg-deb -x "$deb" "$work/root"
for p in "$work"/root/usr/bin/*; do
  if readelf -S "$p" | grep -q '\.debug_'; then
    fail "${p##*/} is not stripped"
  fi
done
