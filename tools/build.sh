#!/bin/sh
# Configures and builds Lorvi in build/ (program directory: build/Lorvi/).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
