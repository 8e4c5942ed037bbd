#!/bin/sh
# Installs the dependencies, builds Lorvi and runs conversions with the
# shipped Antilles-Guyane data, from a scratch working directory.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
LORVI="$(pwd)/build/Lorvi/Lorvi"
work="$(mktemp -d)"
cd "$work"

show() {
  echo
  echo "\$ Lorvi $*"
  "$LORVI" "$@"
  echo
}

show -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 -typcoor2 3 920 \
  -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6

# A grid transformation: Sainte-Anne (425) to RGAF09 (915) by the shipped
# datum-shift grid, the altitude of Grande-Terre and Basse-Terre (6) taken to
# an ellipsoidal height through the demonstration geoid grid.
show -init LorviANT.ini -mode 0 -type 2 -sys1 425 -sys2 915 -typcoor1 2 2 1 -typcoor2 3 920 \
  -lon -61.5 -lat 16.25 -H 15.082 -alt 2 6
