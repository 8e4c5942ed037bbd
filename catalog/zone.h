// Zones of validity: longitude-latitude rectangles attached to a geodetic
// system, and optionally to one of its projections.
#pragma once

#include <vector>

#include "catalog/coordinate.h"

namespace lorvi {

// Where a point lies among the zones of its geodetic system.
enum class ZoneLocation {
  kOutside,           // in no zone of its system (or not placeable)
  kInSystemZone,      // in a zone of its system
  kInProjectionZone,  // in a zone of its system's projection
};

class CZone {
 public:
  CZone();
  // A zone read from the data file: corners (west, south) and (east, north),
  // geographic in angle unit `unit`.
  CZone(int code, int projectionCode, AngleUnit unit, double west, double south, double east,
        double north);
  virtual ~CZone() = default;

  // Equality by system code (to find the zones of a system in a list).
  bool operator==(const CZone& other) const { return code == other.code; }

  // Whether `point`, made geographic in the zone's unit, lies in the zone
  // (borders included). Its longitude is compared as it stands.
  bool contains(const CCoor& point) const;
  // Where `point` lies among the `zones` of its geodetic system:
  // kInProjectionZone in a zone of its projection, kInSystemZone in a zone
  // of the system, kOutside otherwise (or when it cannot be made
  // geographic); kInSystemZone when `zones` is empty.
  static ZoneLocation locate(const CCoor& point, const std::vector<CZone>& zones);
  // The angle unit of the corners.
  AngleUnit unit() const;

  int code = 0;
  int projectionCode = 0;
  CCoor lowerCorner;
  CCoor upperCorner;

 private:
  // The rectangle test on a geographic position given in angle unit
  // `pointUnit`, which is first expressed in the zone's unit.
  bool holds(double longitude, double latitude, AngleUnit pointUnit) const;
};

// The zones of one geodetic system, taken once from a list that holds the
// zones of every system: locating a point of that system among them gives
// the answer of CZone::locate over the whole list, without passing over the
// other systems' zones at every point.
class SystemZones {
 public:
  SystemZones() = default;
  SystemZones(const std::vector<CZone>& zones, const CReg* system);

  const CReg* system() const { return system_; }
  // CZone::locate(point, zones) for a point of this system.
  ZoneLocation locate(const CCoor& point) const;

 private:
  const CReg* system_ = nullptr;
  bool listEmpty_ = true;     // the whole list held no zone at all
  std::vector<CZone> zones_;  // the zones of the system, in the list's order
};

}  // namespace lorvi
