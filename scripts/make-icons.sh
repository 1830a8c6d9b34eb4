#!/usr/bin/env bash
# Renders Pinforge's icon (packaging/icons/org.pinforge.Pinforge.svg) into the
# PNG sizes of the hicolor theme, packaging/icons/NxN/. Needs rsvg-convert
# (Debian's librsvg2-bin); the PNGs are kept in the repository, so a build
# does not need it.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.pinforge.Pinforge.svg -o "${size}x${size}/org.pinforge.Pinforge.png"
done
