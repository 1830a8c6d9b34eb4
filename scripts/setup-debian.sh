#!/usr/bin/env bash
# Installs what Pinforge needs to build, test, package (lintian, help2man, ...)
# and regenerate its chip database on Debian 12. Runs apt-get as root (through sudo when not root).
# --windows also installs the Windows cross-build (mingw-w64, GoogleTest's
# sources) and Wine to run its tests (scripts/build-windows.sh --test).
# --sanitize also installs clang with its sanitizer and libFuzzer run-times
# (scripts/ci-sanitize.sh).
set -euo pipefail
windows=0
sanitize=0
for arg in "$@"; do
  case "$arg" in
    --windows) windows=1 ;;
    --sanitize) sanitize=1 ;;
    *) echo "setup-debian.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  gputils-common gputils kicad-symbols
  xvfb xauth
  lintian help2man desktop-file-utils appstream man-db
)
if [ "$windows" -eq 1 ]; then
  packages+=(g++-mingw-w64-x86-64-posix googletest wine64)
fi
if [ "$sanitize" -eq 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
