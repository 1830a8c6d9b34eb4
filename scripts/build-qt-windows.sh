#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (mingw-w64, posix threads) from
# Debian's source of the Qt this machine has, with Debian's patches (its
# security fixes among them), and installs it into a cache folder outside the
# clone, named after that Qt version:
#   ${PINFORGE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pinforge}/qt-VERSION-mingw-w64-static
# It is built only when that folder lacks a finished build, so later runs
# cost nothing. The host's Qt serves as the build tools (moc, rcc, uic).
# Modules: Core, Gui, Widgets, Test; platforms: windows, offscreen, minimal;
# style: windowsvista.
#   --prefix   prints the folder and exits, building nothing
# PINFORGE_JOBS sets the build's parallel jobs (default: every core).
# Needs: scripts/setup-debian.sh --windows (mingw-w64, dpkg-dev, ninja, the
# deb-src entry) and qt6-base-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD

# The host's Qt builds the tools, so the Windows Qt is the same version.
deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || {
  echo "build-qt-windows.sh: qt6-base-dev is not installed (scripts/setup-debian.sh)" >&2
  exit 1
}
upstream=${deb_version#*:}
upstream=${upstream%%[+~-]*}
cache=${PINFORGE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pinforge}
prefix=$cache/qt-$upstream-mingw-w64-static
# Written last: a folder without it is an interrupted build and is redone.
stamp=$prefix/pinforge-qt-build.txt

case "${1:-}" in
  --prefix) echo "$prefix"; exit 0 ;;
  -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "build-qt-windows.sh: unknown option $1" >&2; exit 2 ;;
esac

if [ -f "$stamp" ]; then
  echo "build-qt-windows.sh: Qt $upstream for Windows is in $prefix"
  exit 0
fi

jobs=${PINFORGE_JOBS:-$(nproc)}
work=$prefix.work
rm -rf "$prefix" "$work"
mkdir -p "$work"
start=$(date +%s)

# apt-get source unpacks the source and applies debian/patches.
echo "build-qt-windows.sh: fetching Debian's source of qt6-base $deb_version"
(cd "$work" && apt-get source -qq "qt6-base=$deb_version" >source.log 2>&1) || {
  cat "$work/source.log" >&2
  echo "build-qt-windows.sh: apt-get source failed; scripts/setup-debian.sh --windows adds the deb-src entry" >&2
  exit 1
}
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
patches=$(cat "$src/.pc/applied-patches" 2>/dev/null | tr '\n' ' ')

# The host Qt's CMake files live in Debian's multiarch folder, not in
# /usr/lib/cmake where a plain -qt-host-path looks.
host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6HostInfo/')")")

# Left out: what the window does not use (networking, SQL, D-Bus, OpenGL,
# printing, XML, ICU) and what Debian's source lacks (the Wintab headers that
# tablet input needs). Direct2D is a platform of its own that is not used;
# without it Qt 6.4 fails to link its DirectWrite 3 font database, so that
# goes too (fonts come through GDI and DirectWrite). Image and text libraries
# are Qt's bundled copies, so nothing of the host's or the mingw sysroot's is
# linked in.
mkdir -p "$work/build"
(
  cd "$work/build"
  "$src/configure" \
    -prefix "$prefix" \
    -static -release \
    -xplatform win32-g++ \
    -qt-host-path /usr \
    -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-icu -no-zstd -no-sql-sqlite -no-feature-sql \
    -no-feature-network -no-feature-printsupport -no-feature-xml -no-feature-concurrent \
    -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 \
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -- \
    -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR= \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    >configure.log 2>&1
) || {
  tail -n 60 "$work/build/configure.log" >&2
  echo "build-qt-windows.sh: configure failed; the whole log is $work/build/configure.log" >&2
  exit 1
}
echo "build-qt-windows.sh: building Qt $upstream for Windows with $jobs jobs (about 30 minutes on 2 cores)"
cmake --build "$work/build" --parallel "$jobs" >"$work/build/build.log" 2>&1 || {
  tail -n 60 "$work/build/build.log" >&2
  echo "build-qt-windows.sh: the build failed; the whole log is $work/build/build.log" >&2
  exit 1
}
cmake --install "$work/build" >"$work/build/install.log" 2>&1
cat >"$stamp" <<EOF
Qt $upstream for x86_64-w64-mingw32, static, built by scripts/build-qt-windows.sh
from Debian's qt6-base $deb_version with its patches: $patches
in $(( $(date +%s) - start )) s with $jobs jobs.
EOF
rm -rf "$work"
echo "build-qt-windows.sh: Qt $upstream for Windows installed in $prefix"
