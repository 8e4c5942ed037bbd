#include "catalog/zone.h"

#include "geodesy/angle_units.h"

namespace lorvi {

namespace {

// A geographic corner in angle unit `unit`.
CCoor corner(AngleUnit unit, double longitude, double latitude) {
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

CZone::CZone(int code, int projectionCode, AngleUnit unit, double west, double south, double east,
             double north)
    : code(code),
      projectionCode(projectionCode),
      lowerCorner(corner(unit, west, south)),
      upperCorner(corner(unit, east, north)) {}

namespace {

// Points on a border, or this close outside it, are inside (in the zone's unit).
constexpr double kBorderTolerance = 1e-10;

// `point` as a geographic point, or nothing when it cannot be made one.
bool makeGeographic(CCoor& point) {
  if (point.type == CCoor::kGeographic) return true;
  return point.toGeographic() == CCoor::kOk && point.type == CCoor::kGeographic;
}

}  // namespace

AngleUnit CZone::unit() const { return lowerCorner.unit; }

bool CZone::holds(double longitude, double latitude, AngleUnit pointUnit) const {
  longitude = convertAngle(longitude, pointUnit, unit());
  latitude = convertAngle(latitude, pointUnit, unit());
  return latitude + kBorderTolerance >= lowerCorner.latitude &&
         latitude - kBorderTolerance <= upperCorner.latitude &&
         longitude + kBorderTolerance >= lowerCorner.longitude &&
         longitude - kBorderTolerance <= upperCorner.longitude;
}

bool CZone::contains(const CCoor& point) const {
  // The longitude is compared as it stands, whatever meridian it refers to.
  if (point.type == CCoor::kGeographic) return holds(point.longitude, point.latitude, point.unit);
  CCoor copy = point;
  if (!makeGeographic(copy)) return false;
  return holds(copy.longitude, copy.latitude, copy.unit);
}

namespace {

// CZone::locate for a geographic point whose longitude is counted from the
// reference meridian.
ZoneLocation locateGeographic(const CCoor& geographic, const std::vector<CZone>& zones) {
  if (geographic.sys.system == nullptr) return ZoneLocation::kOutside;
  ZoneLocation result = ZoneLocation::kOutside;
  for (const CZone& zone : zones) {
    if (zone.code != geographic.sys.system->code) continue;
    if (!zone.contains(geographic)) continue;
    if (geographic.sys.projection == nullptr || zone.projectionCode == 0) {
      result = ZoneLocation::kInSystemZone;
    } else if (zone.projectionCode == geographic.sys.projection->code) {
      return ZoneLocation::kInProjectionZone;
    }
  }
  return result;
}

}  // namespace

ZoneLocation CZone::locate(const CCoor& point, const std::vector<CZone>& zones) {
  if (zones.empty()) return ZoneLocation::kInSystemZone;
  // Most points come geographic and from the reference meridian: they are
  // read as they are (no copy is even prepared: clearing one costs more
  // than the test); the others are brought there on a copy.
  if (point.type == CCoor::kGeographic &&
      (point.sys.meridian == nullptr || point.sys.meridian->isReference())) {
    return locateGeographic(point, zones);
  }
  CCoor copy = point;
  if (!makeGeographic(copy)) return ZoneLocation::kOutside;
  copy.toReferenceMeridian();
  return locateGeographic(copy, zones);
}

SystemZones::SystemZones(const std::vector<CZone>& zones, const CReg* system)
    : system_(system), listEmpty_(zones.empty()) {
  if (system == nullptr) return;
  for (const CZone& zone : zones) {
    if (zone.code == system->code) zones_.push_back(zone);
  }
}

ZoneLocation SystemZones::locate(const CCoor& point) const {
  if (listEmpty_) return ZoneLocation::kInSystemZone;
  // No zone of the system in a list that has zones: the point is outside.
  if (zones_.empty()) return ZoneLocation::kOutside;
  return CZone::locate(point, zones_);
}

}  // namespace lorvi
