#!/bin/sh
# Installs the dependencies, builds Lorvi and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
