// Angle units and the packed sexagesimal notations. Every angle of the system
// changes unit through convertAngle.
#pragma once

namespace lorvi {

// Angle unit codes.
namespace unit {
constexpr int kRadians = 1;
constexpr int kDegrees = 2;  // decimal degrees
constexpr int kGrads = 3;
constexpr int kHours = 4;  // decimal hours
constexpr int kArcSeconds = 5;
constexpr int kTimeSeconds = 6;
constexpr int kPackedDms = 10;  // DDD.MMSSsss
constexpr int kPackedHms = 11;  // HHH.MMSSsss
constexpr int kPackedDm = 12;   // DDD.MMmmm
}  // namespace unit

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;

// Radians and decimal degrees: every point passes between them.
inline double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }
inline double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }

// `value` from unit `fromUnit` to unit `toUnit`, through decimal degrees.
double convertAngleThroughDegrees(double value, int fromUnit, int toUnit);
// The same, inline for units that agree and between radians and degrees:
// a point meets a dozen unit settings, most of which change nothing.
inline double convertAngle(double value, int fromUnit, int toUnit) {
  if (fromUnit == toUnit) return value;
  if (fromUnit == unit::kDegrees && toUnit == unit::kRadians) return degreesToRadians(value);
  if (fromUnit == unit::kRadians && toUnit == unit::kDegrees) return radiansToDegrees(value);
  return convertAngleThroughDegrees(value, fromUnit, toUnit);
}
// The reduced form used for projection parameters: only radians, grads and
// packed DMS are converted; every other code is taken as decimal degrees.
double convertProjectionAngle(double value, int fromUnit, int toUnit);

// False when a value given in a packed unit (10, 11, 12) has 60 or more
// minutes or seconds: -61.6500 is no angle, never -62.0833 degrees. Values of
// other units are always true.
bool isSexagesimalValue(double value, int unit);
double unpackDms(double packed);  // packed DMS (or HMS) to decimal degrees (hours)
double packDms(double decimal);
double unpackDm(double packed);  // packed degrees-decimal minutes to decimal degrees
double packDm(double decimal);

// Replaces v by the integer just above or below it when closer than `tolerance`.
void snapToInteger(double& v, double tolerance);

}  // namespace lorvi
