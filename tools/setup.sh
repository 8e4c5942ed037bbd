#!/bin/sh
# Installs what Lorvi needs to build, test and benchmark (Debian packages).
# Idempotent: packages already present are not fetched again.
set -eu

PACKAGES="g++ cmake make pkg-config libgtest-dev libtinyxml-dev python3 proj-bin proj-data gdal-bin"
# The fuzz targets: clang and its libFuzzer runtime (libclang_rt.fuzzer).
PACKAGES="$PACKAGES clang libclang-rt-14-dev"

missing=""
for package in $PACKAGES; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
