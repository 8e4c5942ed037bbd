#!/bin/sh
# Builds Lorvi for the browser into build-web/page/ (printed at the end):
# lorvi.js (the program compiled to WebAssembly, wasm and program directory
# inside, and its JavaScript API) beside the page's files from web/page/.
# The native program is built and run once first, so that the text grids of
# the data file have their binary caches in the embedded program directory.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh --web
# Debian's emscripten runs its tools with node and finds their modules
# (acorn) in Debian's node path.
NODE_PATH=/usr/share/nodejs
export NODE_PATH

tools/build.sh Lorvi
# The program directory to embed: the native one without its executable.
# Its files get one fixed modification time, which web/lorvi_api.js gives
# them again in the browser (EMBEDDED_FILE_TIME): the binary caches of the
# text grids record the time of their grid, and stay valid there. The
# native program then runs once in it, which writes those caches.
WEB=build-web
STAGING="$(pwd)/$WEB/program"
EMBEDDED_FILE_TIME=946684800
rm -rf "$STAGING"
mkdir -p "$STAGING"
cp -R build/Lorvi/. "$STAGING"/
find "$STAGING" -type f -exec touch -d "@$EMBEDDED_FILE_TIME" {} +
# Any request with -type runs the start-up checks that write the caches.
(cd "$STAGING" && ./Lorvi -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 \
  -typcoor1 2 2 1 -typcoor2 3 920 -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6 >/dev/null 2>&1)
rm -f "$STAGING/Lorvi"

emcmake cmake -S . -B "$WEB" -DCMAKE_BUILD_TYPE=Release -DLORVI_WEB_PROGRAM_DIR="$STAGING" >/dev/null
emmake cmake --build "$WEB" -j "$(nproc)" --target lorvi_web
if [ -d web/page ]; then
  cp -R web/page/. "$WEB/page"/
fi
echo "$(pwd)/$WEB/page"
