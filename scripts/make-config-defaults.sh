#!/usr/bin/env bash
# Writes data/config_defaults.txt: the unprogrammed value of every PIC18
# configuration byte, which the vendor's include files do not give, from the
# device data of Debian's gpasm (package gputils): `gpasm -s -p CHIP` prints
# "Config Word : address = 0x300001, mask = 0xCF, default = 0x07" per byte.
# For the PIC18 settings that the include files list but give no equates
# for (every setting of the J chips; on older files the settings whose
# equates take another form, _HS_OSC_1H for OSC = HS), it also writes
# data/config_settings.txt: each setting's byte and its options' values, from
# the same device data. The same gpasm always gives the same bytes.
#
# Usage: scripts/make-config-defaults.sh [-o OUTPUT] [-s SETTINGS_OUTPUT] [-g GPUTILS_DIR]
#   -o OUTPUT           table to write (default: data/config_defaults.txt)
#   -s SETTINGS_OUTPUT  settings table to write (default: data/config_settings.txt)
#   -g GPUTILS_DIR      folder holding header/ (default: /usr/share/gputils)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
output="$root/data/config_defaults.txt"
settings_output="$root/data/config_settings.txt"
gputils=/usr/share/gputils
while getopts "o:s:g:h" opt; do
  case $opt in
    o) output=$OPTARG ;;
    s) settings_output=$OPTARG ;;
    g) gputils=$OPTARG ;;
    h) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
chmod 644 "$tmp"
mv "$tmp" "$output"

tmp=$(mktemp "${settings_output}.XXXXXX")
{
  echo "# Configuration settings of the PIC18 chips whose include files give no equates for"
  echo "# them (all settings of the J chips; the settings named in an older form, as"
  echo "# _HS_OSC_1H for OSC = HS, elsewhere), from gpasm's device data (gpasm -s -p CHIP),"
  echo "# written by scripts/make-config-defaults.sh; do not edit. One row per setting: the"
  echo "# chip, the configuration byte's address, the setting, then OPTION=VALUE (the"
  echo "# option's bits, hexadecimal)."
  for inc in "$gputils"/header/p18*.inc; do
    chip=$(basename "$inc" .inc); chip=${chip#p}
    case $chip in *[!0-9a-z]*|18cxxx|18macro) continue ;; esac
    upper=$(echo "$chip" | tr 'a-z' 'A-Z')
    # A setting gets a row when some option of it has no equate
    # _SETTING_OPTION_1H (named by its byte's _CONFIG1H equate); a file
    # without such byte equates gets a row for every setting.
    gpasm -s -p "$chip" 2>/dev/null | awk -v chip="$upper" '
      FNR == NR {
        sub(/\r$/, "")
        if ($1 ~ /^_/ && toupper($2) == "EQU") equ[$1] = 1
        if ($1 ~ /^_CONFIG[0-9]+[LH]?$/ && toupper($2) == "EQU") {
          a = toupper($3); gsub(/^H\x27|\x27$/, "", a); sub(/^0+/, "", a); byte[a] = substr($1, 8)
        }
        next
      }
      function flush() { if (row != "" && (missing || !(address in byte))) print row; row = ""; missing = 0 }
      /Config Word *: address = / { flush(); address = $6; sub(/^0x/, "", address); sub(/,$/, "", address);
                                    sub(/^0+/, "", address); address = toupper(address); next }
      /Directive: / { flush(); setting = $2; row = chip " " address " " setting; next }
      /Option: / && row != "" { value = $4; sub(/^0x/, "", value); row = row " " $2 "=" toupper(value)
                                if (!(("_" setting "_" $2 "_" byte[address]) in equ)) missing = 1; next }
      /^[A-Z]/ { flush() }
      END { flush() }' "$inc" -
  done
} >"$tmp"
chmod 644 "$tmp"
mv "$tmp" "$settings_output"
trap - EXIT
