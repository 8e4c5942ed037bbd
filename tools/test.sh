#!/bin/sh
# Installs the dependencies, builds Lorvi and runs every test: the README's
# first command (tools/demo.sh), the suite,
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, a
# short run of every fuzz target, so that a reader that breaks shows at once,
# and the browser build with its tests in headless Chromium.
#   tools/test.sh           everything (what CI runs)
#   tools/test.sh --quick   the suite alone, in build/
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
# The README's first command: its conversions end as it announces.
tools/demo.sh > build/demo.log 2>&1 || { cat build/demo.log; exit 1; }
ctest --test-dir build --output-on-failure -j "$(nproc)"
[ "${1:-}" = "--quick" ] && exit 0
tools/sanitize.sh
tools/fuzz.sh 30
tools/web_test.sh
