#!/usr/bin/env bash
# Runs a Windows program under Wine, in a throwaway Wine prefix inside the
# Windows build folder (PINFORGE_WINEPREFIX, else build-windows/wineprefix),
# with no display (or PINFORGE_WINE_DISPLAY's) and no Wine chatter. CTest
# uses it to run the cross-built tests; it can also run a tool by hand:
#   scripts/wine-run.sh build-windows/bin/pinforge-header.exe --list
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${PINFORGE_WINEPREFIX:-$here/build-windows/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
# No display, unless a caller gives one (an X server such as Xvfb) for a
# program on Windows' own platform.
export DISPLAY=${PINFORGE_WINE_DISPLAY:-}
# Wine keeps QT_* variables from Windows programs (a Unix Qt's settings must
# not reach them): it passes on those given as WINEQT_*, without the prefix.
while IFS= read -r name; do
  case "$name" in QT_*) export "WINE$name=${!name}" ;; esac
done < <(compgen -e)
wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; }
[ -n "$wine" ] || { echo "wine-run.sh: wine64 is not installed (apt-get install wine64)" >&2; exit 127; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One first start at a time: several tests starting at once would each try
  # to create the prefix.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      "$wine" wineboot --init >/dev/null 2>&1 || true
      # Windows' interface fonts are not in this Wine's font path, and what
      # it falls back to is a serif or a mathematical font: they become the
      # host's DejaVu Sans (and Sans Mono for Courier New).
      for font in "MS Shell Dlg" "MS Shell Dlg 2" Tahoma "Segoe UI" "MS Sans Serif" "Microsoft Sans Serif" Arial; do
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /d "DejaVu Sans" /f >/dev/null 2>&1 || true
      done
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /d "DejaVu Sans Mono" /f >/dev/null 2>&1 || true
    fi
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
    "$wineserver" -w 2>/dev/null || true
  ) 9>"$WINEPREFIX.lock"
fi
# Under load Wine now and then fails to start a process before the program
# runs: it exits non-zero having printed nothing. That is retried; a program
# that ran (and printed anything) keeps its own status.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3; do
  status=0
  "$wine" "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then break; fi
  echo "wine-run.sh: $1 exited with $status before printing anything; starting it again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
