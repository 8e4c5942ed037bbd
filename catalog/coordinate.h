// The system's point: coordinates in all three forms (cartesian, geographic,
// projected) with the coordinate system they are expressed in, and the
// by-products of a conversion. The conversion chain moves a point between the
// forms of one geodetic system, between angle units and prime meridians.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "records/records.h"
#include "geodesy/ellipsoid.h"
#include "catalog/coordinate_system.h"

namespace lorvi {

// The ellipsoid of the geodetic system of `sys`; nullptr without one.
const CElg* ellipsoidOf(const CSysCoor& sys);

// True when the doubles of `mine` and `theirs` are the same bits: -0 and 0
// differ (they lead to different longitudes and sines), and a NaN matches
// only the same NaN. What a value computed from them depends on.
template <std::size_t N>
bool sameBits(const double (&mine)[N], const double (&theirs)[N]) {
  return std::memcmp(mine, theirs, sizeof mine) == 0;
}

// What a change of a point's form, unit or meridian gives: done, or why
// the point is left as it is.
enum class ConversionStatus {
  kOk = 0,
  kUnsupportedProjection = 300,
  // The point's geodetic system has no ellipsoid.
  kNoEllipsoid = 301,
};

// The form of a point's coordinates. The numbers are the ones users type
// as the first value of -typcoor1 and -typcoor2, and that the data file's
// TYPCOOR lines list (0 stands for no form yet).
enum class CoordinateType {
  kNone = 0,
  kCartesian = 1,
  kGeographic = 2,
  kProjected = 3,
};

// The coordinate type that `number` names: 1, 2 or 3; nothing for any other
// number.
std::optional<CoordinateType> coordinateTypeNamed(int number);
// The number of `type`, as users, the data file and the vocabulary's tables
// write it.
constexpr int numberOf(CoordinateType type) { return static_cast<int>(type); }

// Which vertical value a point carries. The numbers are the ones users
// type as the first value of -alt (0 stands for no -alt).
enum class VerticalType {
  kNone = 0,
  kEllipsoidalHeight = 1,
  kAltitude = 2,
};

// The vertical type a user names by `number` after -alt: 1 or 2; nothing
// for any other number (0 included: no vertical value is named so).
std::optional<VerticalType> verticalTypeNamed(int number);
// The number of `type`, as users write it.
constexpr int numberOf(VerticalType type) { return static_cast<int>(type); }

class CCoor {
 public:
  // Coordinate types, as the point's own names.
  static constexpr CoordinateType kCartesian = CoordinateType::kCartesian;
  static constexpr CoordinateType kGeographic = CoordinateType::kGeographic;
  static constexpr CoordinateType kProjected = CoordinateType::kProjected;
  // Conversion statuses, as the point's own names.
  static constexpr ConversionStatus kOk = ConversionStatus::kOk;
  static constexpr ConversionStatus kUnsupportedProjection =
      ConversionStatus::kUnsupportedProjection;
  static constexpr ConversionStatus kNoEllipsoid = ConversionStatus::kNoEllipsoid;

  CCoor() = default;
  // A point of `sys` in form `type`, its angles and its convergence in
  // `unit`; every other member keeps its default until set by name.
  static CCoor in(const CSysCoor& sys, CoordinateType type, AngleUnit unit);
  virtual ~CCoor() = default;

  void assign(const CCoor& other) { *this = other; }
  // Takes the members that place `other`: its form, unit, coordinates of
  // every form and system labels; the name, vertical values, scale and
  // precisions stay. What a change of form reads, and all it reads.
  void assignPosition(const CCoor& other);

  // Each operation returns a conversion status (kOk when nothing failed).
  // Expresses latitude and longitude in `newUnit`.
  ConversionStatus setUnit(AngleUnit newUnit);
  // A longitude whose `sys.meridian` is not the reference one is counted from
  // the system's own prime meridian: adds that meridian's longitude, leaving
  // `sys.meridian` as it is.
  ConversionStatus toReferenceMeridian();
  // Refers the longitude to `meridian`.
  ConversionStatus changeMeridian(const CLgo* meridian);
  // Between the forms of the point's geodetic system. Geographic results are
  // in radians, east of the reference meridian.
  ConversionStatus geographicToCartesian();
  ConversionStatus cartesianToGeographic();
  // The longitude and latitude of cartesianToGeographic, to the bit, for a
  // position that places the point and no more: the height is left not a
  // number, and no sines are kept.
  ConversionStatus cartesianToGeographicAngles();
  // With the method of `projection` on the point's ellipsoid that the
  // catalog set up (`sys.methods`); without one, kUnsupportedProjection. No
  // method is set up for a point.
  ConversionStatus project(const CPrc* projection);
  ConversionStatus unproject();
  // From any form.
  ConversionStatus toCartesian();
  ConversionStatus toGeographic();
  ConversionStatus toProjected(const CPrc* projection);

  CoordinateType type = CoordinateType::kNone;
  AngleUnit unit = AngleUnit::kDegrees;
  double x = 0.0, y = 0.0, z = 0.0;
  double longitude = 0.0, latitude = 0.0;
  double height = 0.0;
  double easting = 0.0, northing = 0.0;
  CSysCoor sys;
  bool projectionError = false;
  double linearAlteration = 0.0;  // ppm after projecting
  double convergence = 0.0;       // in convergenceUnit
  AngleUnit convergenceUnit = AngleUnit::kDegrees;
  // False when nothing reads the convergence and the linear alteration:
  // projecting then leaves both at 0 and computes the plane alone.
  bool withScale = true;
  // True when the last projection computed the convergence and the linear
  // alteration; false for a method that gives neither, or at a point where
  // they have no finite value (a cone's apex): both then hold 0.
  bool scaleComputed = false;
  // The sines and cosines of the angles as the last change from cartesian
  // form found them, with the angles (radians, east of the reference
  // meridian) they belong to: a projection takes them instead of computing
  // them again while the point's angles keep those very values.
  struct KnownSines {
    bool valid = false;
    double longitude = 0.0, latitude = 0.0;
    AngleSines sines;
  };
  KnownSines knownSines;
  VerticalType verticalType = VerticalType::kNone;
  double altitude = 0.0;
  std::string pointName;
  int transfoPrecision = 0;
  int geoidPrecision = 0;

 private:
  // Takes geographic angles in radians east of the reference meridian.
  void takeGeographicAngles(double lambda, double phi);
};

}  // namespace lorvi
