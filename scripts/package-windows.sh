#!/usr/bin/env bash
# Packs the Windows build (scripts/build-windows.sh, with the window) into
#   build-windows/Pinforge-VERSION-setup.exe     the installer (NSIS, 64-bit)
#   build-windows/Pinforge-VERSION-portable.zip  the same folder to unpack
#                                                anywhere; it keeps its
#                                                settings beside the programs
# from the folder cmake --install makes, build-windows/Pinforge-VERSION/.
#   --check   then, under Wine in a prefix of its own, installs silently,
#             runs the installed pinforge-header.exe --list and the window to
#             its first paint, uninstalls, and checks that nothing is left;
#             and starts the window from the unpacked portable folder
# Needs: nsis, zip (scripts/setup-debian.sh --windows); wine64 for --check.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
build=build-windows
check=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build=$arg ;;
  esac
done
fail() { echo "package-windows: $*" >&2; exit 1; }

[ -f "$build/bin/pinforge.exe" ] ||
  fail "no $build/bin/pinforge.exe: scripts/build-windows.sh builds the window once scripts/build-qt-windows.sh has built Qt for Windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
name=Pinforge-$version
stage=$build/$name
setup=$build/$name-setup.exe
portable=$build/$name-portable.zip

# The folder: what cmake --install puts in bin/ (the programs and their data
# files), and the licence with Windows' line ends.
rm -rf "$stage" "$build/install"
cmake --install "$build" --prefix "$build/install" >/dev/null
[ "$(ls "$build/install")" = bin ] || fail "cmake --install put more than bin/ into $build/install: $(ls "$build/install")"
mv "$build/install/bin" "$stage"
rmdir "$build/install"
sed 's/\r*$/\r/' LICENSE >"$stage/LICENSE.txt"

# The installer lists each file, so that its uninstaller removes exactly them.
nsis=$build/nsis
mkdir -p "$nsis"
: >"$nsis/files.nsh"
: >"$nsis/uninstall.nsh"
for file in "$stage"/*; do
  base=$(basename "$file")
  [ -f "$file" ] || fail "$stage holds a folder, $base, which the installer does not take"
  echo "File \"$(cd "$stage" && pwd)/$base\"" >>"$nsis/files.nsh"
  echo "Delete \"\$INSTDIR\\$base\"" >>"$nsis/uninstall.nsh"
done
size_kb=$(du -sk "$stage" | cut -f1)
rm -f "$setup"
makensis -V2 -NOCD \
  -DVERSION="$version" -DSOURCE="$(cd "$stage" && pwd)" -DOUTFILE="$top/$setup" \
  -DICON="$top/packaging/icons/org.pinforge.Pinforge.ico" -DSIZE_KB="$size_kb" \
  -DFILE_LIST="$top/$nsis/files.nsh" -DUNINSTALL_LIST="$top/$nsis/uninstall.nsh" \
  packaging/windows/pinforge.nsi
echo "package-windows: built $setup ($(du -k "$setup" | cut -f1) KB)"

# The portable copy: a settings file beside the programs marks it as one, so
# its settings travel with the folder.
rm -f "$portable"
work=$build/portable
rm -rf "$work"
mkdir -p "$work"
cp -a "$stage" "$work/$name"
: >"$work/$name/pinforge.ini"
(cd "$work" && zip -qrX "$top/$portable" "$name")
rm -rf "$work"
echo "package-windows: built $portable ($(du -k "$portable" | cut -f1) KB)"

[ "$check" -eq 1 ] || exit 0
exec scripts/check-windows-install.sh "$build" "$setup" "$portable"
