#!/usr/bin/env bash
# Fails when an include in src/core runs back up the layers:
#   text <- files <- chip <- choices <- header <- setup <- commands
# The database tools (builder, then importer, which writes the builder's
# sources) sit beside them on top of chip; nothing below includes them, and
# the core never includes Qt or the window.
set -euo pipefail
cd "$(dirname "$0")/.."
rank() {
  case "$1" in
    text) echo 0 ;; files) echo 1 ;; chip) echo 2 ;; choices) echo 3 ;; header) echo 4 ;;
    setup) echo 5 ;; commands) echo 6 ;; builder) echo 3 ;; importer) echo 4 ;; *) echo 99 ;;
  esac
}
status=0
while IFS= read -r file; do
  layer=$(echo "$file" | cut -d/ -f3)
  from=$(rank "$layer")
  if [ "$from" = 99 ]; then
    echo "$file: not in a layer folder of src/core" >&2; status=1; continue
  fi
  while IFS=: read -r line include; do
    to_layer=$(echo "$include" | sed -n 's|.*#include "core/\([a-z_]*\)/.*|\1|p')
    if [ -z "$to_layer" ]; then
      if echo "$include" | grep -q '#include <Q\|#include "gui/'; then
        echo "$file:$line: the core includes the window: $include" >&2; status=1
      fi
      continue
    fi
    to=$(rank "$to_layer")
    bad=0
    [ "$to" -gt "$from" ] && bad=1
    # The run-time layers never reach the database tools, whatever their rank.
    case "$to_layer" in builder|importer) case "$layer" in builder|importer) ;; *) bad=1 ;; esac ;; esac
    [ "$layer" = builder ] && [ "$to_layer" = importer ] && bad=1
    if [ "$bad" = 1 ]; then
      echo "$file:$line: $layer includes $to_layer, which is above it: $include" >&2
      status=1
    fi
  done < <(grep -n '#include' "$file" || true)
done < <(find src/core -name '*.h' -o -name '*.cpp' | sort)
[ "$status" = 0 ] && echo "check-layers: every include in src/core runs down the layers"
exit "$status"
