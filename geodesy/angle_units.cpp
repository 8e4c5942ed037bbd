#include "geodesy/angle_units.h"

#include <charconv>
#include <cmath>

#include "text/real_chars.h"

namespace lorvi {

namespace {

// Packed values are split after being written with this many decimals; the
// rounding of that formatting is part of the result.
constexpr int kPackedDecimals = 13;
// Seconds and minutes this close to an integer are taken as that integer.
constexpr double kSexagesimalSnap = 1e-8;

// The decimal degrees of `value` given in `unit`.
double toDecimalDegrees(double value, AngleUnit unit) {
  switch (unit) {
    case unit::kRadians:
      return radiansToDegrees(value);
    case unit::kGrads:
      return value * 0.9;
    case unit::kHours:
      return value * 15.0;
    case unit::kArcSeconds:
      return value / 3600.0;
    case unit::kTimeSeconds:
      return value / 240.0;
    case unit::kPackedDms:
      return unpackDms(value);
    case unit::kPackedHms:
      return unpackDms(value) * 15.0;
    case unit::kPackedDm:
      return unpackDm(value);
    case unit::kDegrees:
      break;
  }
  return value;
}

// `degrees` expressed in `unit`.
double fromDecimalDegrees(double degrees, AngleUnit unit) {
  switch (unit) {
    case unit::kRadians:
      return degreesToRadians(degrees);
    case unit::kGrads:
      return degrees / 0.9;
    case unit::kHours:
      return degrees / 15.0;
    case unit::kArcSeconds:
      return degrees * 3600.0;
    case unit::kTimeSeconds:
      return degrees * 240.0;
    case unit::kPackedDms:
      return packDms(degrees);
    case unit::kPackedHms:
      return packDms(degrees / 15.0);
    case unit::kPackedDm:
      return packDm(degrees);
    case unit::kDegrees:
      break;
  }
  return degrees;
}

// A packed value cut at its decimal point after fixed formatting:
// `whole` holds the digits before the point, `decimals` the thirteen after it
// read as one integer.
struct PackedDigits {
  double whole = 0.0;
  long long decimals = 0;
};

// Writes |packed| with thirteen decimals and reads both parts back.
// Fixed notation of any finite double fits the buffer; the conversion is
// locale independent.
PackedDigits splitPacked(double packed) {
  char text[400];
  const auto written = writeFixedChars(text, text + sizeof text, std::fabs(packed), kPackedDecimals);
  const char* end = written.ptr;
  const char* point = end - kPackedDecimals - 1;
  PackedDigits digits;
  readRealChars(text, point, digits.whole);
  std::from_chars(point + 1, end, digits.decimals);
  return digits;
}

}  // namespace

double convertAngleThroughDegrees(double value, AngleUnit fromUnit, AngleUnit toUnit) {
  if (fromUnit == toUnit || value == 0.0) return value;
  return fromDecimalDegrees(toDecimalDegrees(value, fromUnit), toUnit);
}

double convertProjectionAngle(double value, AngleUnit fromUnit, AngleUnit toUnit) {
  // Projection records know only radians, grads and packed DMS; any other
  // unit stands for decimal degrees.
  auto reduced = [](AngleUnit code) {
    return code == unit::kRadians || code == unit::kGrads || code == unit::kPackedDms
               ? code
               : unit::kDegrees;
  };
  return convertAngle(value, reduced(fromUnit), reduced(toUnit));
}

void snapToInteger(double& v, double tolerance) {
  const double above = std::ceil(v);
  if (std::fabs(v - above) < tolerance) {
    v = above;
    return;
  }
  const double below = std::floor(v);
  if (std::fabs(v - below) < tolerance) v = below;
}

bool isSexagesimalValue(double value, AngleUnit unit) {
  // Only the packed units have minutes and seconds to check: other values
  // are not taken apart (every point of a file comes here).
  const bool packed =
      unit == unit::kPackedDms || unit == unit::kPackedHms || unit == unit::kPackedDm;
  if (!packed || !std::isfinite(value)) return true;
  // DDD.MMSSsssssssss, or DDD.MMmmmmmmmmmmm: minutes in the first two of
  // the thirteen decimals, seconds (nine decimals) in the next eleven.
  constexpr long long kSecondsDigits = 100000000000LL;
  constexpr long long kMinutesPerDegree = 60;
  const PackedDigits digits = splitPacked(value);
  switch (unit) {
    case unit::kPackedDms:
    case unit::kPackedHms:
      return digits.decimals / kSecondsDigits < kMinutesPerDegree &&
             digits.decimals % kSecondsDigits < kMinutesPerDegree * 1000000000LL;
    case unit::kPackedDm:
      return digits.decimals < kMinutesPerDegree * kSecondsDigits;
    default:
      return true;
  }
}

double unpackDms(double packed) {
  if (!std::isfinite(packed)) return packed;
  const PackedDigits digits = splitPacked(packed);
  // DDD.MMSSsssssssss: two digits of minutes, then eleven of seconds (nine decimals).
  constexpr long long kSecondsDigits = 100000000000LL;
  double degrees = digits.whole;
  int minutes = static_cast<int>(digits.decimals / kSecondsDigits);
  double seconds = static_cast<double>(digits.decimals % kSecondsDigits) / 1e9;
  snapToInteger(seconds, kSexagesimalSnap);
  // Digits 91 to 99 are read as 51 to 59; 60 and above carry.
  if (minutes > 90) minutes -= 40;
  if (seconds > 90.0) seconds -= 40.0;
  if (seconds >= 60.0) {
    seconds -= 60.0;
    minutes += 1;
  }
  if (minutes >= 60) {
    minutes -= 60;
    degrees += 1.0;
  }
  const double result = (minutes / 60.0 + degrees) + seconds / 3600.0;
  return packed < 0.0 ? -result : result;
}

double unpackDm(double packed) {
  if (!std::isfinite(packed)) return packed;
  const PackedDigits digits = splitPacked(packed);
  // DDD.MMmmmmmmmmmmm: two digits of minutes, then eleven of their fraction.
  double degrees = digits.whole;
  double minutes = static_cast<double>(digits.decimals) / 1e11;
  if (minutes > 90.0) minutes -= 40.0;
  if (minutes >= 60.0) {
    minutes -= 60.0;
    degrees += 1.0;
  }
  const double result = minutes / 60.0 + degrees;
  return packed < 0.0 ? -result : result;
}

double packDms(double decimal) {
  const double a = std::fabs(decimal);
  double degrees = std::trunc(a);
  double m = (a - degrees) * 60.0;
  snapToInteger(m, kSexagesimalSnap);
  double minutes = std::trunc(m);
  double f = m - minutes;
  snapToInteger(f, kSexagesimalSnap);
  const double seconds = f * 60.0;
  if (minutes == 60.0) {
    minutes = 0.0;
    degrees += 1.0;
  }
  // DDD.MMSSsss: minutes in the first two decimals, seconds in the next ones.
  const double result = (minutes / 100.0 + degrees) + seconds / 10000.0;
  return decimal < 0.0 ? -result : result;
}

double packDm(double decimal) {
  const double a = std::fabs(decimal);
  const double degrees = std::trunc(a);
  const double minutes = (a - degrees) * 60.0;
  const double result = minutes / 100.0 + degrees;
  return decimal < 0.0 ? -result : result;
}

}  // namespace lorvi
