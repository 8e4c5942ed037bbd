#include "catalog/zone.h"

#include "geodesy/angle_units.h"

namespace lorvi {

namespace {

// A geographic corner in angle unit `unit`.
CCoor corner(int unit, double longitude, double latitude) {
  CCoor point;
  point.type = CCoor::kGeographic;
  point.unit = unit;
  point.longitude = longitude;
  point.latitude = latitude;
  return point;
}

}  // namespace

CZone::CZone()
    : lowerCorner(corner(unit::kDegrees, 0.0, 0.0)), upperCorner(corner(unit::kDegrees, 0.0, 0.0)) {}

CZone::CZone(int code, int projectionCode, int unit, double west, double south, double east,
             double north)
    : code(code),
      projectionCode(projectionCode),
      lowerCorner(corner(unit, west, south)),
      upperCorner(corner(unit, east, north)) {}

}  // namespace lorvi
