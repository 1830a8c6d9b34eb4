#!/usr/bin/env bash
# Regenerates the bundled chip database data/Pinforge_CONFIGs.txt from the
# vendor's include files and linker scripts (Debian package gputils-common):
# pinforge-import writes the builder's sources into a temporary folder, and
# pinforge-db builds the database from them. pinforge-import also writes
# every chip's configuration words into data/Pinforge_ConfigBits.txt (PIC18
# unprogrammed values from data/config_defaults.txt), and every chip's pins
# and packages into data/Pinforge_Pins.txt, from the include files and KiCad's
# symbol library (Debian package kicad-symbols). The same vendor files and
# symbols always give the same bytes.
#
# Usage: scripts/make-database.sh [-o OUTPUT] [-C CONFIG_OUTPUT] [-P PIN_OUTPUT] [-B BIN_DIR]
#                                 [-g GPUTILS_DIR] [-k KICAD_SYMBOL_DIR]
#   -o OUTPUT       database file to write (default: data/Pinforge_CONFIGs.txt)
#   -C CONFIG_OUTPUT  configuration-bits file to write (default: data/Pinforge_ConfigBits.txt)
#   -P PIN_OUTPUT   pin data file to write (default: data/Pinforge_Pins.txt)
#   -B BIN_DIR      take pinforge-import and pinforge-db from BIN_DIR instead of
#                   building them (also: the environment variable PINFORGE_BIN_DIR)
#   -g GPUTILS_DIR  folder holding header/ and lkr/ (default: /usr/share/gputils)
#   -k KICAD_SYMBOL_DIR  folder holding MCU_Microchip_PIC1*.kicad_sym
#                   (default: /usr/share/kicad/symbols)
set -euo pipefail

# Sets the variable named $1 to the folder the file path $2 lies in, as
# dirname does, without starting a process for it.
folder_of() {
  case $2 in
    */*) printf -v "$1" '%s' "${2%/*}"; [ -n "${!1}" ] || printf -v "$1" / ;;
    *) printf -v "$1" . ;;
  esac
}

folder_of here "$0"
root=$(cd "$here/.." && pwd)
output="$root/data/Pinforge_CONFIGs.txt"
config_output="$root/data/Pinforge_ConfigBits.txt"
pin_output="$root/data/Pinforge_Pins.txt"
kicad=/usr/share/kicad/symbols
bin_dir=${PINFORGE_BIN_DIR:-}
gputils=/usr/share/gputils

while getopts "o:C:P:B:g:k:h" opt; do
  case $opt in
    o) output=$OPTARG ;;
    C) config_output=$OPTARG ;;
    P) pin_output=$OPTARG ;;
    k) kicad=$OPTARG ;;
    B) bin_dir=$OPTARG ;;
    g) gputils=$OPTARG ;;
    h) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) exit 2 ;;
  esac
done

for dir in "$gputils/header" "$gputils/lkr"; do
  if [ ! -d "$dir" ]; then
    echo "make-database: $dir not found (install gputils-common, or give -g)" >&2
    exit 1
  fi
done

symbols=()
for family in PIC10 PIC12 PIC16 PIC18; do
  file="$kicad/MCU_Microchip_$family.kicad_sym"
  if [ ! -f "$file" ]; then
    echo "make-database: $file not found (install kicad-symbols, or give -k)" >&2
    exit 1
  fi
  symbols+=(--symbols "$file")
done

if [ -z "$bin_dir" ]; then
  build="$root/build-database"
  cmake -S "$root" -B "$build" -DPINFORGE_BUILD_GUI=OFF -DPINFORGE_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target pinforge-import pinforge-db -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
  bin_dir="$build/bin"
fi
for tool in pinforge-import pinforge-db; do
  if [ ! -x "$bin_dir/$tool" ]; then
    echo "make-database: $bin_dir/$tool not found" >&2
    exit 1
  fi
done

# The builder's sources (650 files) are written, read once and removed: a
# memory file system holds them where there is one (the user's run-time
# folder, or /dev/shm), as a disk's file system takes longer to make and
# remove that many files than the tools take to write and read them. A
# TMPDIR the user gives is taken as given.
scratch=${TMPDIR:-}
if [ -z "$scratch" ]; then
  for place in "${XDG_RUNTIME_DIR:-}" /dev/shm /tmp; do
    if [ -n "$place" ] && [ -d "$place" ] && [ -w "$place" ]; then scratch=$place; break; fi
  done
fi
work=$(mktemp -d "${scratch:-/tmp}/pinforge-database.XXXXXX")
staging=
# A staging still at work is waited for, so that no file it makes outlives
# the clean-up.
remove_leftovers() {
  [ -n "$staging" ] && wait "$staging"
  rm -rf "$work"
  if [ -e "$config_output.tmp" ] || [ -e "$pin_output.tmp" ]; then
    rm -f "$config_output.tmp" "$pin_output.tmp"
  fi
}
trap remove_leftovers EXIT

# The builder's folder is read once and removed, so nothing is synced to the
# disk as it is written (--scratch). The configuration-bits and pin data files
# go beside their places, to be synced while the database is built; they are
# renamed into place only once it is, and their folders synced after the
# renames.
"$bin_dir/pinforge-import" --quiet --pin-notes --scratch \
  --include-dir "$gputils/header" --linker-dir "$gputils/lkr" \
  --mhz-table "$root/data/max_mhz.txt" --adc-table "$root/data/adc_corrections.txt" \
  --pin-table "$root/data/port_pins.txt" \
  --config-defaults "$root/data/config_defaults.txt" --config-settings "$root/data/config_settings.txt" \
  --config-bits "$config_output.tmp" \
  "${symbols[@]}" --pin-data "$pin_output.tmp" \
  --builder "$work/builder" --chip-list "$work/chips.txt"
sync "$config_output.tmp" "$pin_output.tmp" &
staging=$!
# pinforge-db writes beside the output and renames, so a failed build never
# replaces the database that is there.
"$bin_dir/pinforge-db" --builder "$work/builder" --chips "$work/chips.txt" -o "$output"
wait "$staging"
staging=
mv "$config_output.tmp" "$config_output"
mv "$pin_output.tmp" "$pin_output"
folder_of config_folder "$config_output"
folder_of pin_folder "$pin_output"
sync "$config_folder" "$pin_folder"
