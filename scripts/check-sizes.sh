#!/usr/bin/env bash
# Fails when a C++ source file in src/ is over 600 lines or a function (or a
# lambda) in one is over 80, unless the reason is written beside it:
#   // Long on purpose: <reason>
# for a file in the comment block it opens with, for a function in the
# comment block directly above it (above its template line, if it has one).
# The reason may go on over further // lines. Functions are found with
# Universal Ctags; without it the check cannot run and exits 77, which ctest
# reports as skipped (CI installs it through scripts/setup-debian.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
max_file_lines=600
max_function_lines=80
marker='^[[:space:]]*//[[:space:]]*Long on purpose:[[:space:]]*[^[:space:]]'

if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
  echo "check-sizes: Universal Ctags (universal-ctags) is not installed; the check cannot run" >&2
  exit 77
fi

sources=$(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
status=0

# The comment block a file opens with: its lines up to the first line that is
# neither a // comment nor blank.
opening_comment() {
  awk '/^[[:space:]]*\/\// || /^[[:space:]]*$/ { print; next } { exit }' "$1"
}

# The // comment block directly above line $2 of file $1, above any
# template <...> line between it and the function's name.
comment_above() {
  awk -v at="$2" '
    NR < at { line[NR] = $0 }
    NR == at {
      n = at - 1
      while (n > 0 && line[n] ~ /^[[:space:]]*template[[:space:]]*</) n--
      while (n > 0 && line[n] ~ /^[[:space:]]*\/\//) { print line[n]; n-- }
      exit
    }' "$1"
}

while IFS= read -r file; do
  lines=$(wc -l < "$file")
  if [ "$lines" -gt "$max_file_lines" ] && ! opening_comment "$file" | grep -q "$marker"; then
    echo "$file: $lines lines, over $max_file_lines (split it, or give the reason at its top: // Long on purpose: ...)" >&2
    status=1
  fi
done <<< "$sources"

# shellcheck disable=SC2086 # the file names have no spaces
functions=$(ctags --languages=C++ --kinds-C++=f --fields=+ne -x --_xformat="%{end} %{line} %F %N" $sources)
while read -r end start file name; do
  [ -n "$end" ] || continue
  size=$((end - start + 1))
  [ "$size" -gt "$max_function_lines" ] || continue
  comment_above "$file" "$start" | grep -q "$marker" && continue
  case "$name" in __anon*) what="a lambda" ;; *) what="$name" ;; esac
  echo "$file:$start: $what is $size lines, over $max_function_lines (split it, or give the reason on the line above: // Long on purpose: ...)" >&2
  status=1
done <<< "$functions"

[ "$status" = 0 ] && echo "check-sizes: no file in src/ over $max_file_lines lines, no function over $max_function_lines, but for those with a written reason"
exit "$status"
