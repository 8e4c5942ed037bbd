#!/bin/sh
# The Windows program, cross-built on Debian with MinGW-w64: installs what it
# needs (tools/setup.sh --windows), builds Debian's libtiff for MinGW once
# (tools/windows_libtiff.sh), cross-builds a static Lorvi.exe (no DLL but
# the system's), lays out the program directory build-windows/Lorvi/ and
# packs it as build-windows/Lorvi-<version>-windows-x64.zip and as the
# installer build-windows/Lorvi-<version>-setup.exe (NSIS). Prints the
# program directory as its last line.
#   tools/windows.sh
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=$ROOT/build-windows
tools/setup.sh --windows >&2
tools/windows_libtiff.sh "$OUT/deps" >&2
export LORVI_WINDOWS_DEPS="$OUT/deps"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
cmake -S . -B "$OUT/build" -DCMAKE_BUILD_TYPE=Release -DLORVI_IPO=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >&2
cmake --build "$OUT/build" -j "$(nproc)" --target Lorvi >&2
VERSION=$(sed -n 's/^project(Lorvi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The program directory: the executable with everything it reads beside it,
# and the README as text with Windows line ends.
PROGRAM=$OUT/Lorvi
rm -rf "$PROGRAM"
mkdir -p "$PROGRAM"
cp -R data/. "$PROGRAM/"
cp "$OUT/build/Lorvi/Lorvi.exe" "$PROGRAM/"
x86_64-w64-mingw32-strip "$PROGRAM/Lorvi.exe"
sed 's/$/\r/' README.md >"$PROGRAM/README.txt"

ZIP=$OUT/Lorvi-$VERSION-windows-x64.zip
rm -f "$ZIP"
(cd "$OUT" && zip -q -r -X "$ZIP" Lorvi)
# What the uninstaller removes: the files installed, the binary caches the
# program makes beside its text grids, then the folders once empty (deepest
# first). Nothing else: a file the user put in the folder stays, and so
# does the folder then.
UNINSTALL=$OUT/uninstall_files.nsh
(
  cd "$PROGRAM"
  find . -type f | sed 's|^\./||' | sort | while read -r file; do
    printf 'Delete "$INSTDIR/%s"\n' "$file"
    case $file in
      *.mnt | *.gra | *.grd | *.gsa | *.asc | *.egm | *.dis)
        cache="${file%.*}.bin"
        [ -e "$cache" ] || printf 'Delete "$INSTDIR/%s"\n' "$cache" ;;
    esac
  done
  printf 'Delete "$INSTDIR/Uninstall.exe"\n'
  find . -mindepth 1 -type d | sed 's|^\./||' | awk '{ print gsub("/", "/"), $0 }' |
    sort -k1,1nr -k2 | cut -d' ' -f2- | while read -r dir; do
      printf 'RMDir "$INSTDIR/%s"\n' "$dir"
    done
  printf 'RMDir "$INSTDIR"\n'
) | tr '/' '\\' >"$UNINSTALL"
SETUP=$OUT/Lorvi-$VERSION-setup.exe
makensis -V2 -DVERSION="$VERSION" -DPROGRAM_DIR="$PROGRAM" -DOUTFILE="$SETUP" \
  -DUNINSTALL_FILES="$UNINSTALL" tools/windows_installer.nsi >&2
echo "$PROGRAM"
