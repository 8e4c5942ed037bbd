// Datum change by a grid of latitude and longitude shifts (the NTv2 grids):
// at each node the grid gives, in seconds of arc, how far the latitude and
// the longitude (positive west) move from the system the grid starts from to
// the system it leads to. The grid is read at positions of its starting
// system; the way back is found by iteration.
#pragma once

#include "geodesy/ellipsoid.h"
#include "grid/grid.h"

namespace lorvi {

// True for a grid whose values are latitude and longitude shifts rather than
// cartesian translations: the NTv2 kinds, and any grid whose values are in
// seconds of arc (the binary cache of an NTv2 text grid keeps that unit when
// its XML header gives it).
bool holdsGeographicShifts(const CGrille& grid);

// A longitude and latitude in radians, east-positive, with the precision code
// of the grid node nearest to where the shifts were read. Not `known` when
// the grid gives no shifts there (beyond its reach, or an unknown node), or
// when the inverse found no position within the tolerance: the position is
// then not a result.
struct ShiftedPosition {
  double lambda = 0.0;
  double phi = 0.0;
  int precision = 0;
  bool known = false;
};

// Forward: phi' = phi + dphi, lambda' = lambda - dlambda, the shifts
// interpolated at (lambda, phi) of the starting system.
ShiftedPosition shiftForward(const CGrille& grid, double lambda, double phi);

// Inverse: the position whose forward shift gives (lambda, phi), iterated
// until the forward shift of the estimate returns (lambda, phi) to within
// kShiftTolerance on both angles. Not known where the grid gives no shifts
// at (lambda, phi) itself, nor when the iteration does not settle; an
// estimate that leaves the grid ends the iteration at the last one inside.
ShiftedPosition shiftInverse(const CGrille& grid, double lambda, double phi);

constexpr double kShiftTolerance = 1e-12;  // radians, about 6 micrometres
// The shifts vary slowly between nodes, so that a few steps meet the
// tolerance; the bound ends the search where the grid gives no such point.
constexpr int kMaxShiftIterations = 20;

}  // namespace lorvi
