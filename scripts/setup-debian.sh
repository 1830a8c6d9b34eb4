#!/usr/bin/env bash
# Installs what Pinforge needs to build, test, package (lintian, help2man, ...)
# and regenerate its chip database on Debian 12, and Universal Ctags for
# scripts/check-sizes.sh, and ccache for the compiles (cached outside the
# clone, see CMakeLists.txt). Runs apt-get as root (through sudo when not root).
# --windows also installs the Windows cross-build (mingw-w64, lld to link
# it, GoogleTest's sources), Wine to run its tests
# (scripts/build-windows.sh --test), NSIS for the installer, and what
# scripts/build-qt-windows.sh needs to build Qt for Windows from Debian's
# source: the source tools and a deb-src entry for the release's main
# component, in a file of its own (/etc/apt/sources.list.d/pinforge-deb-src.list),
# taken from the archive the machine already installs from.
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
  xvfb xauth universal-ctags ccache
  lintian help2man desktop-file-utils appstream man-db
)
if [ "$windows" -eq 1 ]; then
  packages+=(g++-mingw-w64-x86-64-posix lld googletest wine64 nsis zip unzip
             dpkg-dev ninja-build perl python3 fonts-dejavu-core)
fi
if [ "$sanitize" -eq 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
need_update=0
# Debian's source of the host's Qt comes from the archive's main component of
# the release this machine runs; the entry names the same archive as the
# machine's own binary entry for it.
deb_src_list=/etc/apt/sources.list.d/pinforge-deb-src.list
if [ "$windows" -eq 1 ] && [ ! -f "$deb_src_list" ]; then
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  entry=$(apt-get indextargets --format '$(REPO_URI) $(SOURCESENTRY)' 'Created-By: Packages' \
            "Release: $codename" 'Component: main' 2>/dev/null | head -n 1)
  if [ -z "$entry" ]; then
    echo "setup-debian.sh: no apt entry for $codename main to take a deb-src entry from" >&2
    exit 1
  fi
  archive=${entry%% *}
  where=${entry#* }
  # apt wants the same key for the archive's binary and source entries: the
  # key is read from the binary entry (a stanza of a .sources file, or a line
  # of a .list file).
  key=$(awk -v n="${where##*:}" -v deb822="$([[ ${where%:*} == *.sources ]] && echo 1)" '
    deb822 { if (FNR == 1 || prev == "") if ($0 != "") stanza++
             prev = $0
             if (stanza == n && tolower($1) == "signed-by:") { print $2; exit } next }
    FNR == n { if (match($0, /signed-by=[^] ]*/)) print substr($0, RSTART + 10, RLENGTH - 10); exit }
  ' "${where%:*}")
  options=""
  [ -z "$key" ] || options="[signed-by=$key] "
  echo "deb-src $options$archive $codename main" | "${as_root[@]}" tee "$deb_src_list" >/dev/null
  need_update=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${as_root[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
