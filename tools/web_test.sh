#!/bin/sh
# Builds the browser build (tools/web.sh, which installs what it needs) and
# runs every browser test under tests/web/ in headless Chromium, with
# Debian's Python (python3-selenium is Debian's package).
set -eu
cd "$(dirname "$0")/.."
tools/web.sh
status=0
for test in tests/web/*_test.py; do
  echo "== $test"
  /usr/bin/python3 "$test" -v || status=1
done
exit "$status"
