// Records of the geodetic catalog: ellipsoids, prime meridians, geodetic and
// vertical reference systems, map projections and transformations between
// systems, with their lookups. Records are plain values; the pointers they
// hold designate records of the catalog lists and own nothing.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "text/angle_unit.h"

namespace lorvi {

// Ellipsoid ("ELG" line).
struct CElg {
  virtual ~CElg() = default;
  int code = 0;
  std::string name;
  double a = 0.0;            // semi-major axis, metres
  double secondValue = 0.0;  // kept only
  double thirdValue = 0.0;   // kept only
  double e2 = 0.0;           // squared first eccentricity

  bool parseLine(const std::string& line);
  bool operator==(const CElg& other) const;
};

// Prime meridian ("LGO" line); code 1 is the reference meridian.
struct CLgo {
  static constexpr int kReferenceCode = 1;
  virtual ~CLgo() = default;
  std::string name;
  int code = 0;
  double longitude = 0.0;  // east of the reference meridian, in `unit`
  AngleUnit unit = AngleUnit::kDegrees;  // of `longitude`

  bool parseLine(const std::string& line);
  bool operator==(const CLgo& other) const;
  bool isReference() const { return code == kReferenceCode; }
};

// Geodetic reference system ("REG" line).
struct CReg {
  virtual ~CReg() = default;
  int code = 0;
  std::string name;
  int dimension = 0;  // 2 for "2D", 3 for "3D", 0 otherwise
  const CElg* ellipsoid = nullptr;
  const CLgo* meridian = nullptr;

  // The ellipsoid and meridian codes of the line must name records of the
  // lists (read before it); the line is refused otherwise.
  bool parseLine(const std::string& line, const std::deque<CElg>& ellipsoids,
                 const std::deque<CLgo>& meridians);
  bool operator==(const CReg& other) const;
};

// Vertical reference system ("REA" line); code 0 stands for none.
struct CRea {
  virtual ~CRea() = default;
  std::string name;
  int code = 0;

  bool parseLine(const std::string& line);
  bool operator==(const CRea& other) const;
};

// Map projection ("PRC" line).
struct CPrc {
  virtual ~CPrc() = default;
  int code = 0;
  std::string name;
  int variant = 0;  // Lambert: 1 or 2 tangent cone, 3 secant cone
  int method = 0;   // 1 Lambert, 2/3 transverse Mercator, 5 Gauss-Laborde, 6 azimuthal equal-area
  AngleUnit unit = AngleUnit::kDegrees;  // of the five angles; also of the convergence
  double phi2 = 0.0;
  double phi1 = 0.0;
  double k0 = 0.0;
  double phi0 = 0.0;
  double lambda0 = 0.0;  // east of `meridian`
  double x0 = 0.0;
  double y0 = 0.0;
  int spareCode = 0;  // kept only
  const CElg* ellipsoid = nullptr;
  const CLgo* meridian = nullptr;

  // Same rule as CReg::parseLine for the ellipsoid and the meridian.
  bool parseLine(const std::string& line, const std::deque<CElg>& ellipsoids,
                 const std::deque<CLgo>& meridians);
  bool operator==(const CPrc& other) const;
};

// The two kinds of transformation line of the data file (the numbers are
// those the browser's catalog shows).
enum class TransformationKind {
  kSevenParameters = 1,  // "TSG": three translations, a scale, three rotations
  kThreeParameters = 2,  // "TSG0": three translations
};

// The kind of a transformation line from its record name: "TSG0" lines hold
// three translations, every other "TSG" line seven parameters.
TransformationKind transformationKindOf(const std::string& keyword);

// Transformation between two geodetic systems ("TSG" or "TSG0" line).
struct CTsg {
  virtual ~CTsg() = default;
  int code = 0;
  int fromCode = 0;
  int toCode = 0;
  const CReg* from = nullptr;
  const CReg* to = nullptr;
  double tx = 0.0, ty = 0.0, tz = 0.0;  // metres
  double scale = 0.0;                   // parts per million
  double rx = 0.0, ry = 0.0, rz = 0.0;  // seconds of arc
  int precisionCode = 0;
  TransformationKind kind = TransformationKind::kSevenParameters;

  // Both system codes must name records of `geodeticSystems`.
  bool parseLine(const std::string& line, const std::deque<CReg>& geodeticSystems);
  // Same source system code and same kind.
  bool operator==(const CTsg& other) const;

  // Finds the transformation of `kind` from `sourceCode` to `targetCode`
  // (direct first, then reverse with `inverse` set) and copies it into *this.
  // Records are matched by `fromCode` and `toCode`; codes that name no system
  // of `geodeticSystems` find nothing.
  bool findBetween(int sourceCode, int targetCode, const std::vector<CTsg>& transformations,
                   const std::deque<CReg>& geodeticSystems, bool& inverse, TransformationKind kind);
};

// A chosen transformation and the direction in which to apply it.
struct CTransfo {
  virtual ~CTransfo() = default;
  bool inverse = false;
  CTsg tsg;

  bool select(const std::vector<CTsg>& transformations, const CReg* sourceSystem,
              const CReg* targetSystem, const std::deque<CReg>& geodeticSystems,
              TransformationKind kind);
};

// "PROJ" line: a projection usable with a geodetic system.
struct ProjectionPair {
  int systemCode = 0;
  int projectionCode = 0;
};

// "TYPCOOR" and "UNIT" lines: a code and the codes allowed with it.
struct CodeList {
  int code = 0;
  std::vector<int> values;
  bool contains(int value) const;
};

// "GR1D" line: a geoid grid given in a geodetic system, for vertical systems.
struct GeoidGridEntry {
  std::string fileName;
  int systemCode = 0;
  std::vector<int> verticalCodes;
};

// "GR3D" line: a datum-shift grid joining two geodetic systems.
struct ShiftGridEntry {
  std::string fileName;
  int systemCodeA = 0;
  int systemCodeB = 0;
};

// First record of `list` with `code`; nullptr when there is none.
template <class List>
const typename List::value_type* findByCode(const List& list, int code) {
  for (const auto& record : list) {
    if (record.code == code) return &record;
  }
  return nullptr;
}

}  // namespace lorvi
