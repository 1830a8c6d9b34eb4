#!/usr/bin/env bash
# Renders the main window on the bundled chip database into docs/screenshot.png
# (the README's picture). With --all, also renders every shown page and the
# three dialogs into build/screenshots/ for looking over the layout.
# Builds into ./build, or the folder in $PINFORGE_BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PINFORGE_BUILD_DIR:-build}
extra=()
if [[ ${1:-} == --all ]]; then
    extra=(--all "$build/screenshots")
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target pinforge_screenshot -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/bin/pinforge_screenshot" \
    --database data/Pinforge_CONFIGs.txt --output docs/screenshot.png "${extra[@]}"
