// Angle units and the packed sexagesimal notations. Every angle of the system
// changes unit through convertAngle.
#pragma once

#include "text/angle_unit.h"

namespace lorvi {

// The units' short names, as the mathematics writes them.
namespace unit {
constexpr AngleUnit kRadians = AngleUnit::kRadians;
constexpr AngleUnit kDegrees = AngleUnit::kDegrees;
constexpr AngleUnit kGrads = AngleUnit::kGrads;
constexpr AngleUnit kHours = AngleUnit::kHours;
constexpr AngleUnit kArcSeconds = AngleUnit::kArcSeconds;
constexpr AngleUnit kTimeSeconds = AngleUnit::kTimeSeconds;
constexpr AngleUnit kPackedDms = AngleUnit::kPackedDms;
constexpr AngleUnit kPackedHms = AngleUnit::kPackedHms;
constexpr AngleUnit kPackedDm = AngleUnit::kPackedDm;
}  // namespace unit

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;

// Radians and decimal degrees: every point passes between them.
inline double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }
inline double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }

// `value` from unit `fromUnit` to unit `toUnit`, through decimal degrees.
double convertAngleThroughDegrees(double value, AngleUnit fromUnit, AngleUnit toUnit);
// The same, inline for units that agree and between radians and degrees:
// a point meets a dozen unit settings, most of which change nothing.
inline double convertAngle(double value, AngleUnit fromUnit, AngleUnit toUnit) {
  if (fromUnit == toUnit) return value;
  if (fromUnit == unit::kDegrees && toUnit == unit::kRadians) return degreesToRadians(value);
  if (fromUnit == unit::kRadians && toUnit == unit::kDegrees) return radiansToDegrees(value);
  return convertAngleThroughDegrees(value, fromUnit, toUnit);
}
// The reduced form used for projection parameters: only radians, grads and
// packed DMS are converted; every other unit is taken as decimal degrees.
double convertProjectionAngle(double value, AngleUnit fromUnit, AngleUnit toUnit);

// False when a value given in a packed unit (10, 11, 12) has 60 or more
// minutes or seconds: -61.6500 is no angle, never -62.0833 degrees. Values of
// other units are always true.
bool isSexagesimalValue(double value, AngleUnit unit);
double unpackDms(double packed);  // packed DMS (or HMS) to decimal degrees (hours)
double packDms(double decimal);
double unpackDm(double packed);  // packed degrees-decimal minutes to decimal degrees
double packDm(double decimal);

// Replaces v by the integer just above or below it when closer than `tolerance`.
void snapToInteger(double& v, double tolerance);

}  // namespace lorvi
