#!/bin/sh
# Test names a reader can take in. Every test that ctest lists is named by
# words, with no dump of a parameter's bytes in its name, and every
# parameter of a parameterised test prints as words in the test executables'
# listings and failures. Prints what is not and fails if anything is.
# Usage: check_test_names.sh <build directory> [ctest command]
set -eu
build=$1
ctest=${2:-ctest}
status=0
bad=$("$ctest" --test-dir "$build" -N | grep -E 'GetParam|-byte object' || true)
if [ -n "$bad" ]; then
  echo "test names holding a parameter's value:"
  echo "$bad"
  status=1
fi
for executable in "$build"/tests/test_*; do
  [ -f "$executable" ] && [ -x "$executable" ] || continue
  bad=$("$executable" --gtest_list_tests | grep -E -e '-byte object' || true)
  if [ -n "$bad" ]; then
    echo "$executable: parameters printed as bytes (give their type a PrintTo):"
    echo "$bad"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "test names: every test and parameter reads as words"
exit "$status"
