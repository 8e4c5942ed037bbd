// The conversion of one point from the input coordinate system to the output
// one: height and altitude through the installed geoid grid, the datum change
// (catalog transformation or datum-shift grid) and the output form.
#pragma once

#include "catalog/catalog.h"
#include "engine/transformation_choices.h"
#include "geodesy/coordinate.h"
#include "grid/grid.h"

namespace lorvi {

// Status of a datum change for which the catalog holds no transformation.
constexpr int kNoTransformation = 600;
// Status of a datum change by a grid that gives no shift at the point (beyond
// the reach of its interpolation, or an unknown node).
constexpr int kNoShiftValues = 601;

// The datum changes use the transformations that `choices` gives.

// Converts `source` into the system, type and unit of `result`, which
// receives the converted point. The datum change uses the catalog's
// seven-parameter transformation. Returns 0 or the first failure status.
// A projected result can leave in `projectedFrom` the position of the
// geographic point that was projected (CCoor::assignPosition), in the
// result's system and projection: the exact position of the result, which
// its inverse projection would give back only to the precision of the series.
int convertStandard(TransformationChoices& choices, CCoor source, CCoor& result, CGrille1D& geoid,
                    CCoor* projectedFrom = nullptr);
// The same with the datum change made by the datum-shift grid `shift`.
int convertWithGrid(TransformationChoices& choices, CCoor source, CCoor& result, CGrille1D& geoid,
                    CGrille3D& shift, CCoor* projectedFrom = nullptr);

// Moves `point` into the geodetic system of `target` with the catalog's
// seven-parameter transformation; the point leaves cartesian. Returns 600,
// the point untouched, when no transformation joins the two systems.
int changeDatum(TransformationChoices& choices, CCoor& point, const CSysCoor& target);
// Moves `point` into the geodetic system of `target` with the datum-shift
// grid `shift`: a grid of cartesian translations (three values, or seven with
// rotations and scale) gives a similarity; a grid of latitude and longitude
// shifts (NTv2) moves the geographic position and keeps the ellipsoidal
// height. The point leaves cartesian. Returns 600 when a grid that needs an
// approximate position finds no three-parameter transformation to place it,
// and 601, the point cartesian in its own system, where the grid gives no
// shift.
int changeDatumWithGrid(TransformationChoices& choices, CCoor& point, const CSysCoor& target,
                        CGrille3D& shift);

}  // namespace lorvi
