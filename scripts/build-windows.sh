#!/usr/bin/env bash
# Cross-builds the core library, the three command-line tools and the core
# tests for 64-bit Windows with Debian's mingw-w64, into ./build-windows (or
# the folder given as $1), with the bundled chip database beside the tools.
# With --test it then runs the tests under Wine (scripts/wine-run.sh), leaving
# out those labelled "posix" (they need a POSIX shell).
# Needs: g++-mingw-w64-x86-64-posix, googletest (sources), libcli11-dev; wine64
# for --test. scripts/setup-debian.sh --windows installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=0
build=build-windows
for arg in "$@"; do
  case "$arg" in
    --test) run_tests=1 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$arg ;;
  esac
done
cmake -S . -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DPINFORGE_BUILD_GUI=OFF \
  -DPINFORGE_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DPINFORGE_WINEPREFIX="$PWD/$build/wineprefix"
cmake --build "$build" -j"$(nproc)"
if [ "$run_tests" -eq 1 ]; then
  export PINFORGE_WINEPREFIX="$PWD/$build/wineprefix"
  scripts/wine-run.sh cmd /c exit 0 || true   # creates the prefix once, before tests run in parallel
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE posix
fi
