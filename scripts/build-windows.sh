#!/usr/bin/env bash
# Cross-builds Pinforge for 64-bit Windows with Debian's mingw-w64, into
# ./build-windows (or the folder given), with the bundled chip database beside
# the programs: the core library, the three command-line tools and the core
# tests; and, when scripts/build-qt-windows.sh has built Qt for Windows into
# its cache folder, the window (pinforge.exe), its tests and the screenshot
# tool too.
#   --test     then runs the tests under Wine (scripts/wine-run.sh), leaving
#              out those labelled "posix" (they need a POSIX shell)
#   --no-gui   builds without the window even when that Qt is there
# Needs: g++-mingw-w64-x86-64-posix, googletest (sources), libcli11-dev, lld
# (ld links where it is missing); wine64 for --test. scripts/setup-debian.sh
# --windows installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
gui=1
build=build-windows
for arg in "$@"; do
  case "$arg" in
    --test) run_tests=1 ;;
    --no-gui) gui=0 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$arg ;;
  esac
done
qt=$(scripts/build-qt-windows.sh --prefix)
gui_options=(-DPINFORGE_BUILD_GUI=OFF)
if [ "$gui" -eq 1 ] && [ -f "$qt/pinforge-qt-build.txt" ]; then
  gui_options=(-DPINFORGE_BUILD_GUI=ON -DCMAKE_PREFIX_PATH="$qt")
elif [ "$gui" -eq 1 ]; then
  echo "build-windows.sh: no Qt for Windows in $qt (scripts/build-qt-windows.sh builds it): the window is left out" >&2
fi
cmake -S . -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  "${gui_options[@]}" \
  -DPINFORGE_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DPINFORGE_WINEPREFIX="$PWD/$build/wineprefix"
cmake --build "$build" -j"${PINFORGE_JOBS:-$(nproc)}"
if [ "$run_tests" -eq 1 ]; then
  export PINFORGE_WINEPREFIX="$PWD/$build/wineprefix"
  scripts/wine-run.sh cmd /c exit 0 || true   # creates the prefix once, before tests run in parallel
  ctest --test-dir "$build" --output-on-failure -j"${PINFORGE_JOBS:-$(nproc)}" -LE posix
fi
