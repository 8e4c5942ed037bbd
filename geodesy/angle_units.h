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

// `value` from unit `fromUnit` to unit `toUnit`, through decimal degrees.
double convertAngle(double value, int fromUnit, int toUnit);
// The same, inline where the units agree: points pass through many unit
// settings that change nothing.
inline double convertAngleIfNeeded(double value, int fromUnit, int toUnit) {
  return fromUnit == toUnit ? value : convertAngle(value, fromUnit, toUnit);
}
// The reduced form used for projection parameters: only radians, grads and
// packed DMS are converted; every other code is taken as decimal degrees.
double convertProjectionAngle(double value, int fromUnit, int toUnit);

double unpackDms(double packed);  // packed DMS (or HMS) to decimal degrees (hours)
double packDms(double decimal);
double unpackDm(double packed);  // packed degrees-decimal minutes to decimal degrees
double packDm(double decimal);

// Replaces v by the integer just above or below it when closer than `tolerance`.
void snapToInteger(double& v, double tolerance);

}  // namespace lorvi
