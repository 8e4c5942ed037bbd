#!/bin/sh
# Installs the dependencies, builds Lorvi and runs real conversions with the
# shipped Antilles-Guyane data from a scratch working directory: the usage
# text's three examples, a height-to-altitude conversion through a geoid grid
# and a datum change through a datum-shift grid.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
# The program alone (with its directory): the tests are not needed here.
tools/build.sh Lorvi
program_dir="$(pwd)/build/Lorvi"
work="$(mktemp -d)"
cd "$work"

# show STATUS ARGS...: runs Lorvi with ARGS and stops the demonstration when
# its exit status is not the one announced (0, or 3 when the demonstration
# geoid leaves points of the file without an altitude).
show() {
  expected="$1"
  shift
  printf '\n$ Lorvi %s\n' "$*"
  status=0
  "$program_dir/Lorvi" "$@" || status=$?
  printf '(code de retour %s)\n' "$status"
  if [ "$status" -ne "$expected" ]; then
    echo "demo: Lorvi ended with status $status, $expected was expected" >&2
    exit 1
  fi
}

echo "Working directory: $work"

# Projected 643 (UTM 20) with an altitude -> geographic RGAF09 (seven parameters).
show 0 -init LorviANT.ini -mode 0 -type 1 -sys2 915 -sys1 643 -typcoor2 2 2 1 -typcoor1 3 920 \
  -E 657349.300 -N 1798516.672 -H 15.082 -alt 2 6 -v

# Geographic 643 with an ellipsoidal height -> UTM 20 with height and altitude
# (the altitude through the demonstration geoid grid of Guadeloupe).
show 0 -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 -typcoor2 3 920 \
  -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6

# A grid transformation: Sainte-Anne (425) to RGAF09 (915) by the shipped
# datum-shift grid, the altitude of Grande-Terre and Basse-Terre (6) taken to
# an ellipsoidal height through the demonstration geoid grid.
show 0 -init LorviANT.ini -mode 0 -type 2 -sys1 425 -sys2 915 -typcoor1 2 2 1 -typcoor2 3 920 \
  -lon -61.5 -lat 16.25 -H 15.082 -alt 2 6

# A whole file: geographic RGAF09 with heights -> UTM 20 with altitudes. The
# demonstration geoid covers Guadeloupe only: the three points of Martinique,
# Saint-Martin and Saint-Barthelemy get an error line, and the run ends with
# status 3 (the output file is complete, some points were not converted).
mkdir -p Exemples
cp "$program_dir/Exemples/TestRGAF09.txt" Exemples/
show 3 -init LorviANT.ini -mode 1 -type 1 -sys1 915 -sys2 915 -alt 1 6 -typcoor2 3 920 \
  -typcoor1 2 2 1 -f1 2 Exemples/TestRGAF09.txt -f2 1 Exemples/Resultat_RGAF09_u20.txt -v
echo "Exemples/Resultat_RGAF09_u20.txt (Windows-1252, shown in UTF-8):"
iconv -f CP1252 -t UTF-8 Exemples/Resultat_RGAF09_u20.txt
