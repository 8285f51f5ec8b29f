#!/usr/bin/env bash
# Installs the build into a private DESTDIR under the prefix /usr and checks
# the tree: exactly the expected files, programs that run from there without
# a path into the build tree, man pages that format without warnings, a
# desktop entry that still validates, and a MIME package that maps *.np.
#   install_tree.sh SOURCE_DIR BUILD_DIR WITH_UI(ON|OFF)
set -euo pipefail
src=$1 build=$2 with_ui=$3
# shellcheck source=tests/install/common.sh
source "$(dirname "$0")/common.sh"
need cmake readelf man update-mime-database desktop-file-validate

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"

(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort >"$work/actual"
expected_files "$src" "$with_ui" >"$work/expected"
diff -u "$work/expected" "$work/actual" >&2 || fail "installed files differ (- expected, + installed)"

programs=(orvessa-cli)
[[ $with_ui == ON ]] && programs+=(orvessa)
for p in "${programs[@]}"; do
  [[ -x $root/usr/bin/$p ]] || fail "usr/bin/$p is not executable"
  if readelf -d "$root/usr/bin/$p" | grep -E 'R(UN)?PATH' >&2; then
    fail "usr/bin/$p keeps a library search path"
  fi
done

# The installed tool computes a prepared set it was installed with.
examples=("$root"/usr/share/doc/orvessa/examples/*.np)
example=${examples[0]}
"$root/usr/bin/orvessa-cli" "$example" >"$work/table" 2>"$work/err" ||
  fail "installed orvessa-cli on ${example##*/}: exit $?, $(cat "$work/err")"
[[ -s $work/table ]] || fail "installed orvessa-cli printed nothing"

for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "${page##*/}: $warnings"
  LC_ALL=C.UTF-8 man -E UTF-8 -l "$page" 2>/dev/null | grep -q '^NAME' || fail "${page##*/} does not format"
done

if [[ $with_ui == ON ]]; then
  report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "installed desktop entry: $report"
  # Build the MIME cache of the installed package alone: *.np must map to
  # the type the desktop entry opens.
  update-mime-database "$root/usr/share/mime" >"$work/mime.log" 2>&1 ||
    fail "update-mime-database: $(cat "$work/mime.log")"
  type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$root/usr/share/applications/$app_id.desktop")
  grep -qx "[0-9]*:$type:\*\.np" "$root/usr/share/mime/globs2" ||
    fail "globs2 does not map *.np to $type: $(cat "$root/usr/share/mime/globs2")"
fi
