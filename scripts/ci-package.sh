#!/usr/bin/env bash
# CI: the Debian package. Builds pinforge_VERSION_amd64.deb from build/ (made
# by scripts/build.sh), checks it with lintian (no errors), installs it,
# runs the installed tools from another folder and the installed window
# offscreen to its first paint (its database found in /usr/share/pinforge,
# its settings written to the user's folder, a set-up file opened from its
# command line, as a file manager opens one), then removes the package.
# Runs as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
fail() { echo "ci-package: $*" >&2; exit 1; }

cmake --build build -j"$(nproc)" >/dev/null
rm -f build/pinforge_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/pinforge_*_amd64.deb)
echo "ci-package: built $deb"

# --fail-on error: warnings are reported but do not fail the run.
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "ci-package: lintian found no errors"

work=$(mktemp -d)
remove() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq pinforge >/dev/null || true
  rm -rf "$work"
}
trap remove EXIT
# apt-get brings the dependencies that dpkg-shlibdeps declared.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$top/$deb" >/dev/null
cd "$work"
[ "$(command -v pinforge-header)" = /usr/bin/pinforge-header ] || fail "pinforge-header is not /usr/bin/pinforge-header"
chips=$(pinforge-header --list | wc -l)
[ "$chips" -ge 600 ] || fail "pinforge-header --list gave $chips chips"
pinforge-header --info 16F877A | grep -qx "Chip: PIC16F877A" || fail "pinforge-header --info 16F877A"
pinforge-header --version | grep -q "^Chip database: /usr/share/pinforge/Pinforge_CONFIGs.txt ($chips chips)$" ||
  fail "pinforge-header --version does not name /usr/share/pinforge"
for page in pinforge pinforge-header pinforge-db pinforge-import; do
  man -w "$page" >/dev/null || fail "no manual page for $page"
done
echo "ci-package: installed pinforge-header lists $chips chips, --info 16F877A works, manual pages found"

# The window, as a new user starts it: no settings yet, a set-up file given.
pinforge-header 16F877A --osc 20 --all-digital --save-setup board.txt
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$(QT_QPA_PLATFORM=offscreen timeout 60 pinforge --check-start "$work/board.txt" 2>"$work/stderr") ||
  fail "the installed window did not start and close: $(cat "$work/stderr")"
echo "$out"
echo "$out" | grep -qx "Chip database: /usr/share/pinforge/Pinforge_CONFIGs.txt" || fail "the window's database"
echo "$out" | grep -qx "Settings file: $XDG_CONFIG_HOME/Pinforge/pinforge.ini" || fail "the window's settings file"
echo "$out" | grep -qx "Window title: board.txt - Pinforge" || fail "the set-up file was not opened"
grep -q "^UCChip=16F877A" "$XDG_CONFIG_HOME/Pinforge/pinforge.ini" || fail "the settings file was not written"

# The menu entry, the icon and the set-up file type are where the desktop looks.
for file in /usr/share/applications/org.pinforge.Pinforge.desktop \
            /usr/share/icons/hicolor/scalable/apps/org.pinforge.Pinforge.svg \
            /usr/share/icons/hicolor/48x48/apps/org.pinforge.Pinforge.png \
            /usr/share/metainfo/org.pinforge.Pinforge.metainfo.xml \
            /usr/share/mime/packages/pinforge.xml; do
  [ -f "$file" ] || fail "$file is missing"
done
desktop-file-validate /usr/share/applications/org.pinforge.Pinforge.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.pinforge.Pinforge.metainfo.xml >/dev/null
# The package's trigger ran update-mime-database, which knows the type now.
[ -f /usr/share/mime/application/x-pinforge-setup.xml ] || fail "the set-up file type is not in the MIME database"
echo "ci-package: the installed window found /usr/share/pinforge, opened board.txt and kept its settings in $XDG_CONFIG_HOME/Pinforge"
