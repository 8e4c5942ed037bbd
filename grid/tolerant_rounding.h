// Roundings that forgive the last bits of a floating-point computation: a
// value within kRoundingTolerance of an integer counts as that integer.
#pragma once

#include <cmath>

namespace lorvi::grid {

constexpr double kRoundingTolerance = 1e-10;

// Nearest integer, halves away from zero.
inline double roundHalfAway(double x) {
  if (x > 0) return std::floor(x + 0.5);
  if (x < 0) return std::ceil(x - 0.5);
  return 0.0;
}

// floor(x), except that a value a hair below an integer gives that integer.
// The result is an integral double (NaN stays NaN) so that callers can test
// its range before converting it.
inline double floorTolerant(double x) {
  double above = std::ceil(x);
  return std::fabs(x - above) < kRoundingTolerance ? above : std::floor(x);
}

// x moved onto the integer it lies within the tolerance of; x otherwise.
inline double snapTolerant(double x) {
  double above = std::ceil(x);
  if (std::fabs(x - above) < kRoundingTolerance) return above;
  double below = std::floor(x);
  if (std::fabs(x - below) < kRoundingTolerance) return below;
  return x;
}

}  // namespace lorvi::grid
