// Temporary definitions of functions that another branch provides.
#include <cmath>

#include "geodesy/ellipsoid.h"

namespace lorvi {

double radiusPrimeVertical(double phi, double a, double e2) {
  return a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
}

double radiusMeridian(double a, double e2, double phi) {
  const double sin2 = std::sin(phi) * std::sin(phi);
  return radiusPrimeVertical(phi, a, e2) * (1.0 - e2) / (1.0 - e2 * sin2);
}

}  // namespace lorvi
