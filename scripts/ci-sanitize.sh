#!/usr/bin/env bash
# The sanitizer pass of CI: builds everything with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (-O1, every undefined behaviour fatal) and the
# libFuzzer targets into build-sanitize/ (or the folder given as $1), runs
# the whole ctest suite there, then each fuzz target for
# PINFORGE_FUZZ_SECONDS seconds (default 20) on a copy of its seed corpus
# (tests/fuzz/corpus/<target>). Any sanitizer report, leak or fuzz finding
# fails; findings are kept in build-sanitize/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
seconds=${PINFORGE_FUZZ_SECONDS:-20}
jobs=$(nproc 2>/dev/null || echo 2)

scripts/setup-debian.sh --sanitize

# Line tables are all that the reports need: the Debug build type's own -g,
# which would come after them and win, is left out (a tenth of the compile).
# The window tests compile at -O0 (tests/CMakeLists.txt says why).
flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPINFORGE_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG= -DPINFORGE_GUI_TEST_FLAGS=-O0 \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every test but the one that assembles each chip's configuration blocks with
# gpasm: its time is gpasm's own (12,000 runs of an outside program that is
# not built here), and the normal build runs it.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^ConfigBitsAgainstGpasm\.EveryChipsBlocksAssembleToTheShownWords$'

findings="$build/fuzz-findings"
rm -rf "$build/fuzz-work" "$findings"
mkdir -p "$findings" "$build/fuzz-work/scratch"
# The folder that targets reading files from a folder write them into.
export PINFORGE_FUZZ_SCRATCH="$(cd "$build/fuzz-work/scratch" && pwd)"

# One target: new inputs go to its work folder, the seed corpus stays as
# committed. Writes "ok RUNS" or "finding" to its status file.
fuzz_one() {
  local target=$1 name work log
  name=$(basename "$target")
  work="$build/fuzz-work/$name"
  log="$build/fuzz-work/$name.log"
  mkdir -p "$work"
  if "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/$name-" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "ok $(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" >"$work.status"
  else
    echo "finding" >"$work.status"
  fi
}

# As many targets at once as there are cores.
for target in "$build"/fuzz/fuzz_*; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait

status=0
for target in "$build"/fuzz/fuzz_*; do
  name=$(basename "$target")
  read -r result runs <"$build/fuzz-work/$name.status" || result=finding
  if [ "$result" = ok ]; then
    echo "fuzz: $name: ${runs:-?} runs, no finding"
  else
    echo "fuzz: $name: FINDING (log below; the input is in $findings)" >&2
    tail -n 60 "$build/fuzz-work/$name.log" >&2
    status=1
  fi
done
exit $status
