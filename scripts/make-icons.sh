#!/usr/bin/env bash
# Renders Pinforge's icon (packaging/icons/org.pinforge.Pinforge.svg) into the
# PNG sizes of the hicolor theme, packaging/icons/NxN/, and packs them into
# the Windows icon. Needs rsvg-convert (Debian's librsvg2-bin) and python3;
# the PNGs and the icon are kept in the repository, so a build does not need
# them.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.pinforge.Pinforge.svg -o "${size}x${size}/org.pinforge.Pinforge.png"
done
# The Windows icon (packaging/icons/org.pinforge.Pinforge.ico): the same PNG
# images, one per size, packed as an icon file (PNG entries, Windows Vista
# and later).
python3 - org.pinforge.Pinforge.ico 16 24 32 48 64 256 <<'PY'
import struct, sys
target, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
images = [open(f"{s}x{s}/org.pinforge.Pinforge.png", "rb").read() for s in sizes]
offset = 6 + 16 * len(images)
entries = b""
for size, data in zip(sizes, images):
    side = 0 if size >= 256 else size  # 0 stands for 256
    entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(target, "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))
PY
