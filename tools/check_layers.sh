#!/bin/sh
# The folders of the program, bottom to top: a file may include headers of its
# own folder and of the folders below it, never of one above. Prints every
# include line that runs upwards and fails if there is one.
set -eu
cd "$(dirname "$0")/.."
LAYERS="text records geodesy catalog grid engine app web"
status=0
below=""
for folder in $LAYERS; do
  below="$below $folder"
  allowed=$(echo "$below" | sed 's/^ //; s/ /|/g')
  bad=$(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
    grep -v -E "#[[:space:]]*include[[:space:]]*\"($allowed)/" || true)
  if [ -n "$bad" ]; then
    echo "$bad"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "layers: every include runs downwards ($LAYERS)"
exit "$status"
