# shellcheck shell=bash
# Shared by the install tests: the files an install under the prefix /usr
# must produce, one path a line relative to the root, sorted.
#   expected_files SOURCE_DIR WITH_UI(ON|OFF)

app_id=org.orvessa.Orvessa

expected_files() {
  local src=$1 with_ui=$2 f
  {
    echo usr/bin/orvessa-cli
    echo usr/share/man/man1/orvessa-cli.1.gz
    echo usr/share/doc/orvessa/README.md
    echo usr/share/doc/orvessa/copyright
    for f in "$src"/examples/*.np "$src"/examples/*.csv; do
      echo "usr/share/doc/orvessa/examples/${f##*/}"
    done
    if [[ $with_ui == ON ]]; then
      echo usr/bin/orvessa
      echo usr/share/man/man1/orvessa.1.gz
      echo "usr/share/applications/$app_id.desktop"
      echo "usr/share/metainfo/$app_id.metainfo.xml"
      echo "usr/share/mime/packages/$app_id.xml"
      echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    fi
  } | LC_ALL=C sort
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh installs it)"
  done
}
