#!/bin/sh
# Reference of tests/engine/vertical_values_test.cpp: a point of Sainte-Anne
# (the centre of its area of use) taken to RGAF09 / UTM 20 by the data
# file's TSG line 425 -> 915 (EPSG 5492), at height 0 and at 1000 m, as
# PROJ's cs2cs computes it with the z given.
set -eu
for z in 0 1000; do
  echo "-61.4139129893 16.1724819710 $z" |
    cs2cs -f %.4f +proj=longlat +ellps=intl \
      +towgs84=-471.06,-3.212,-305.843,0.4752,-0.9978,0.2068,2.1353 \
      +to +proj=utm +zone=20 +ellps=GRS80 +towgs84=0,0,0
done
# Output (PROJ 9):
# 669153.7233	1788386.5040 0.0000
# 669153.7880	1788386.5488 1000.0000
