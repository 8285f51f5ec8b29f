#!/usr/bin/env bash
# Remakes docs/images/*.png from the real window under a virtual display:
# two screenshots and a chart exported through the window's menu.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
mkdir -p docs/images
xvfb-run -a -s "-screen 0 1280x800x24" \
  ./build/tools/orvessa-screenshots docs/images/main-window.png docs/images/charts.png \
  docs/images/exported-fermi-level.png docs/images/reference-lines.png docs/images/analysis.png \
  docs/images/main-window-en.png docs/images/charts-en.png docs/images/doping-scan.png
echo "wrote docs/images/{main-window,charts}{,-en}.png, exported-fermi-level.png, reference-lines.png, analysis.png and doping-scan.png"
