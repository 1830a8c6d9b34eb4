#!/usr/bin/env bash
# Checks the Windows installer and the portable copy under Wine, in a Wine
# prefix of their own (BUILD/wineprefix-install, made anew), as a user would
# meet them:
#   scripts/check-windows-install.sh BUILD SETUP.exe PORTABLE.zip
# (scripts/package-windows.sh --check runs it). The installer runs silently;
# the installed pinforge-header.exe lists the chips; the installed window
# starts to its first paint (pinforge.exe --check-start) with its database
# in Program Files and its settings in the user's folder; the Start-menu and
# uninstall entries are there; the uninstaller then leaves no file, entry or
# registry key of the program behind. The portable copy's window keeps its
# settings beside itself. The window runs on Windows' own platform, shown on
# a virtual X display (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
build=$1 setup=$2 portable=$3
fail() { echo "check-windows-install: $*" >&2; exit 1; }

export PINFORGE_WINEPREFIX=$PWD/$build/wineprefix-install
rm -rf "$PINFORGE_WINEPREFIX" "$PINFORGE_WINEPREFIX.lock"
export WINEPREFIX=$PINFORGE_WINEPREFIX
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
wine() { scripts/wine-run.sh "$@"; }
# An installer or uninstaller may hand its work to a process of its own and
# return at once: everything in the prefix has ended after this.
settle() { "$wineserver" -w 2>/dev/null || true; }
unix_path() { echo "$WINEPREFIX/drive_c/${1#C:\\}" | tr '\\' '/'; }

# The window runs on a display of its own, closed at the end.
display_log=$(mktemp)
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "${display:-}" ] || fail "no free X display number for Xvfb"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$display_log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true; rm -f "$display_log"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
window() { PINFORGE_WINE_DISPLAY=$display wine "$@"; }

wine cmd /c exit 0 || true   # makes the prefix
settle
appdata=$(wine cmd /c echo %APPDATA% | tr -d '\r')
programs=$(wine cmd /c echo %ProgramFiles% | tr -d '\r')
start_menu=$(wine cmd /c echo %ProgramData% | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs'
installed="$programs\\Pinforge"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pinforge'

# Install.
start=$(date +%s)
wine "$setup" /S || fail "the installer failed"
settle
[ -f "$(unix_path "$installed\\pinforge.exe")" ] || fail "no pinforge.exe in $installed"
for file in pinforge-header.exe pinforge-db.exe pinforge-import.exe Pinforge_CONFIGs.txt Pinforge_ConfigBits.txt Pinforge_Pins.txt \
            LICENSE.txt uninstall.exe; do
  [ -f "$(unix_path "$installed\\$file")" ] || fail "the installer left out $file"
done
[ -f "$(unix_path "$start_menu\\Pinforge.lnk")" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayVersion | grep -q DisplayVersion || fail "no entry in the installed programs"
echo "check-windows-install: installed into $installed in $(( $(date +%s) - start )) s"

# The installed programs, started from another folder.
chips=$(cd /tmp && "$OLDPWD/scripts/wine-run.sh" "$installed\\pinforge-header.exe" --list | tr -d '\r' | wc -l)
[ "$chips" -ge 600 ] || fail "the installed pinforge-header.exe --list gave $chips chips"
out=$(window "$installed\\pinforge.exe" --check-start | tr -d '\r') || fail "the installed window did not start and close"
echo "$out"
echo "$out" | grep -qxF "Chip database: $installed\\Pinforge_CONFIGs.txt" || fail "the installed window's database"
echo "$out" | grep -qxF "Settings file: $appdata\\Pinforge\\pinforge.ini" || fail "the installed window's settings file"
[ -f "$(unix_path "$appdata\\Pinforge\\pinforge.ini")" ] || fail "the installed window wrote no settings file"
echo "check-windows-install: the installed pinforge-header.exe lists $chips chips; the window started and closed"

# Uninstall: nothing of the program is left; the user's settings stay.
wine "$installed\\uninstall.exe" /S || fail "the uninstaller failed"
settle
[ ! -e "$(unix_path "$installed")" ] || fail "left after uninstalling: $(ls -A "$(unix_path "$installed")")"
[ ! -e "$(unix_path "$start_menu\\Pinforge.lnk")" ] || fail "the Start-menu entry is left after uninstalling"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is left after uninstalling"; fi
echo "check-windows-install: uninstalled; nothing is left in $installed, the Start menu or the registry"

# The portable copy, unpacked into a folder whose name is not ASCII.
portable_root='C:\Portable café λ'
folder=$(basename "$portable" -portable.zip)
mkdir -p "$(unix_path "$portable_root")"
(cd "$(unix_path "$portable_root")" && unzip -q "$OLDPWD/$portable")
out=$(window "$portable_root\\$folder\\pinforge.exe" --check-start | tr -d '\r') ||
  fail "the portable window did not start and close"
echo "$out"
echo "$out" | grep -qxF "Settings file: $portable_root\\$folder\\pinforge.ini" || fail "the portable window's settings file"
grep -q "^UCChip=" "$(unix_path "$portable_root\\$folder\\pinforge.ini")" ||
  fail "the portable window wrote no settings beside itself"
echo "check-windows-install: the portable copy, unpacked into $portable_root, keeps its settings beside itself"
