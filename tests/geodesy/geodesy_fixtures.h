// Helpers of the geodesy tests: reference tables written by
// tools/make_geodesy_fixtures.py, and catalog records built in place.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/records.h"
#include "catalog/record_parameters.h"

namespace lorvi::test {

// One line of a reference table, split at blanks.
struct TableRow {
  std::vector<std::string> fields;
  double number(size_t index) const { return std::stod(fields.at(index)); }
};

// The cases of tests/fixtures/geodesy/`name`, comment lines skipped.
inline std::vector<TableRow> readTable(const std::string& name) {
  std::ifstream in(std::string(LORVI_FIXTURE_DIR) + "/geodesy/" + name);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::vector<TableRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TableRow row;
    for (std::string field; fields >> field;) row.fields.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

constexpr double kDegree = 3.141592653589793 / 180.0;

// Ellipsoids from their defining constants.
inline CElg ellipsoidFromFlattening(int code, double a, double inverseFlattening) {
  CElg e;
  e.code = code;
  e.a = a;
  const double f = 1.0 / inverseFlattening;
  e.e2 = 2.0 * f - f * f;
  return e;
}
inline CElg ellipsoidFromAxes(int code, double a, double b) {
  CElg e;
  e.code = code;
  e.a = a;
  e.e2 = 1.0 - (b * b) / (a * a);
  return e;
}
inline CElg grs80() { return ellipsoidFromFlattening(1, 6378137.0, 298.257222101); }
inline CElg international1924() { return ellipsoidFromFlattening(2, 6378388.0, 297.0); }
inline CElg clarke1880() { return ellipsoidFromAxes(3, 6378249.2, 6356515.0); }

inline CLgo meridian(int code, double longitude, AngleUnit unit) {
  CLgo m;
  m.code = code;
  m.name = "M" + std::to_string(code);
  m.longitude = longitude;
  m.unit = unit;
  return m;
}

// A projection record; angles in `unit`, lambda0 east of `meridian`.
struct ProjectionRecordValues {
  int method = 0;
  int variant = 0;
  AngleUnit unit = AngleUnit::kDegrees;
  double phi2 = 0.0, phi1 = 0.0, k0 = 1.0, phi0 = 0.0, lambda0 = 0.0, x0 = 0.0, y0 = 0.0;
};
inline CPrc projectionRecord(const ProjectionRecordValues& s, const CElg* ellipsoid, const CLgo* meridian) {
  CPrc p;
  p.code = 100 + s.method;
  p.name = "P";
  p.method = s.method;
  p.variant = s.variant;
  p.unit = s.unit;
  p.phi2 = s.phi2;
  p.phi1 = s.phi1;
  p.k0 = s.k0;
  p.phi0 = s.phi0;
  p.lambda0 = s.lambda0;
  p.x0 = s.x0;
  p.y0 = s.y0;
  p.ellipsoid = ellipsoid;
  p.meridian = meridian;
  return p;
}

// The method of a projection record on the points' ellipsoid `system`, set
// up through the catalog's edge as the program does it.
inline std::optional<PreparedProjection> methodOf(const CPrc& projection, const CElg& system) {
  return prepareProjection(projection, system);
}

// The method class `Method` built from a projection record on `system`;
// nothing when the record names no supported method (or Lambert variant).
template <class Method>
std::optional<Method> built(const CPrc& projection, const CElg& system) {
  const std::optional<ProjectionParameters> parameters = projectionParameters(projection);
  if (!parameters) return std::nullopt;
  return Method(*parameters, ellipsoidParameters(system));
}

// One point through the method of a projection record on `system`: nothing
// when the record names no supported method, or the point has no image.
inline std::optional<ProjectedPoint> projectGeographic(const CPrc& projection, const CElg& system,
                                                       const GeographicPoint& point) {
  const auto method = methodOf(projection, system);
  return method ? method->project(point) : std::nullopt;
}
inline std::optional<PlanePoint> projectToPlane(const CPrc& projection, const CElg& system,
                                                const GeographicPoint& point) {
  const auto method = methodOf(projection, system);
  return method ? method->forward(point) : std::nullopt;
}
inline std::optional<GeographicPoint> unprojectPlane(const CPrc& projection, const CElg& system,
                                                     const PlanePoint& point) {
  const auto method = methodOf(projection, system);
  return method ? method->inverse(point) : std::nullopt;
}

// Distance on the ground (metres, spherical approximation) between two
// positions given in radians, good enough to judge millimetres.
inline double groundDistance(double lambda1, double phi1, double lambda2, double phi2) {
  constexpr double kRadius = 6378137.0;
  const double east = std::remainder(lambda1 - lambda2, 2.0 * 3.141592653589793) * std::cos(phi1);
  return kRadius * std::hypot(east, phi1 - phi2);
}

}  // namespace lorvi::test
