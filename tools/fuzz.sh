#!/bin/sh
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for the given
# number of seconds (default 60), as many at once as there are cores,
# starting from its seed corpus in fuzz/corpus/<target>/. What a run finds is kept in build-fuzz/findings/;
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
rm -f "$BUILD"/*.outcome

# Runs one target for its time; its outcome goes to $BUILD/<target>.outcome.
run_target() {
  target=$1
  corpus="$BUILD/corpus/$target"
  findings="$BUILD/findings/$target"
  mkdir -p "$corpus" "$findings"
  # Standard output is closed: the readers print their messages there.
  if "$BUILD/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
      -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=256 \
      -max_len=65536 -close_fd_mask=1 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$BUILD/$target.log" 2>&1; then
    echo passed >"$BUILD/$target.outcome"
  else
    echo failed >"$BUILD/$target.outcome"
  fi
}

# The targets run side by side, one lane per core, each lane taking every
# lane-th target in turn: the run takes its seconds times the targets over
# the cores, not times the targets.
LANES=$(nproc)
echo "== fuzz: $SECONDS_PER_TARGET s per target, $LANES at a time"
lane=0
while [ "$lane" -lt "$LANES" ]; do
  (
    index=0
    for target in $TARGETS; do
      [ $((index % LANES)) -eq "$lane" ] && run_target "$target"
      index=$((index + 1))
    done
  ) &
  lane=$((lane + 1))
done
wait

passed=0
failed=0
for target in $TARGETS; do
  echo "== fuzz_$target"
  if [ "$(cat "$BUILD/$target.outcome" 2>/dev/null)" = passed ]; then
    passed=$((passed + 1))
    grep -aE '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$BUILD/$target.log" || true
    echo "corpus: $(ls "fuzz/corpus/$target" | wc -l) seeds, $(ls "$BUILD/corpus/$target" | wc -l) found"
  else
    failed=$((failed + 1))
    tail -n 60 "$BUILD/$target.log"
    echo "fuzz_$target found a fault: its input is in $BUILD/findings/$target/"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
