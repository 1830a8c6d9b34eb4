#!/usr/bin/env bash
# Writes data/config_defaults.txt: the unprogrammed value of every PIC18
# configuration byte, which the vendor's include files do not give, from the
# device data of Debian's gpasm (package gputils): `gpasm -s -p CHIP` prints
# "Config Word : address = 0x300001, mask = 0xCF, default = 0x07" per byte.
# The same gpasm always gives the same bytes.
#
# Usage: scripts/make-config-defaults.sh [-o OUTPUT] [-g GPUTILS_DIR]
#   -o OUTPUT       table to write (default: data/config_defaults.txt)
#   -g GPUTILS_DIR  folder holding header/ (default: /usr/share/gputils)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
output="$root/data/config_defaults.txt"
gputils=/usr/share/gputils
while getopts "o:g:h" opt; do
  case $opt in
    o) output=$OPTARG ;;
    g) gputils=$OPTARG ;;
    h) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) exit 2 ;;
  esac
done
command -v gpasm >/dev/null || { echo "make-config-defaults: gpasm not found (install gputils)" >&2; exit 1; }

tmp=$(mktemp "${output}.XXXXXX")
trap 'rm -f "$tmp"' EXIT
{
  echo "# Unprogrammed values of the PIC18 configuration bytes, from gpasm's device data"
  echo "# (gpasm -s -p CHIP), written by scripts/make-config-defaults.sh; do not edit."
  echo "# One row per chip: the chip, then ADDRESS=VALUE (hexadecimal) per configuration byte."
  for inc in "$gputils"/header/p18*.inc; do
    chip=$(basename "$inc" .inc); chip=${chip#p}
    case $chip in *[!0-9a-z]*|18cxxx|18macro) continue ;; esac
    row=$(gpasm -s -p "$chip" 2>/dev/null |
      sed -n 's/.*Config Word *: address = 0x\([0-9A-Fa-f]*\), mask = 0x[0-9A-Fa-f]*, default = 0x\([0-9A-Fa-f]*\).*/\1=\2/p' |
      tr 'a-f' 'A-F' | tr '\n' ' ')
    [ -n "$row" ] && printf '%s %s\n' "$(echo "$chip" | tr 'a-z' 'A-Z')" "${row% }"
  done | LC_ALL=C sort
} >"$tmp"
mv "$tmp" "$output"
trap - EXIT
