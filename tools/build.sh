#!/bin/sh
# Configures and builds Lorvi in build/ (program directory: build/Lorvi/):
# everything, or only the targets named as arguments (tools/build.sh Lorvi).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "$#" -eq 0 ]; then
  cmake --build build -j "$(nproc)"
else
  for target in "$@"; do
    cmake --build build -j "$(nproc)" --target "$target"
  done
fi
