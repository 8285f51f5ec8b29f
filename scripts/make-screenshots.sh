#!/usr/bin/env bash
# Remakes docs/images/*.png from the real window under a virtual display:
# screenshots of the main window, its charts and its other windows, and a
# chart exported through the window's menu (tools/screenshots.cpp lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -- orvessa-screenshots
mkdir -p docs/images
xvfb-run -a -s "-screen 0 1280x800x24" \
  ./build/tools/orvessa-screenshots docs/images examples/measured-si-n.csv \
  examples/measured-si-hall.csv
echo "wrote the pictures in docs/images"
