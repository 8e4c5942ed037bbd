#!/bin/sh
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for the given
# number of seconds (default 60), starting from its seed corpus in
# fuzz/corpus/<target>/. What a run finds is kept in build-fuzz/findings/;
# new inputs are kept in build-fuzz/corpus/<target>/, the checked-in seeds
# are never changed.
#   tools/fuzz.sh [seconds] [target...]
set -eu
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET=${1:-60}
[ $# -gt 0 ] && shift
tools/setup.sh
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

TARGETS=${*:-"data_file ini_resources coordinate_lines grids xml_header command_line"}
# The targets write the files of each input in a directory of their own here.
TMPDIR="$(pwd)/$BUILD/scratch"
export TMPDIR
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
passed=0
failed=0
for target in $TARGETS; do
  corpus="$BUILD/corpus/$target"
  findings="$BUILD/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== fuzz_$target: $SECONDS_PER_TARGET s"
  # Standard output is closed: the readers print their messages there.
  if "$BUILD/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
      -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -max_len=65536 -close_fd_mask=1 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$BUILD/$target.log" 2>&1; then
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$BUILD/$target.log" || true
    echo "corpus: $(ls "fuzz/corpus/$target" | wc -l) seeds, $(ls "$corpus" | wc -l) found"
  else
    failed=$((failed + 1))
    tail -n 60 "$BUILD/$target.log"
    echo "fuzz_$target found a fault: its input is in $findings/"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
