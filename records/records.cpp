// Line readers and equality of the catalog records.
#include "records/records.h"

#include "records/field_reader.h"

namespace lorvi {

namespace {

// Two named records are the same when they share their code or their name.
template <class Record>
bool sameCodeOrName(const Record& left, const Record& right) {
  return left.code == right.code || left.name == right.name;
}

// A system or a projection is computed on an ellipsoid and refers its
// longitudes to a prime meridian: both must have been read before it, or the
// record could never be converted.
bool resolveEllipsoidAndMeridian(int ellipsoidCode, int meridianCode,
                                 const std::deque<CElg>& ellipsoids,
                                 const std::deque<CLgo>& meridians, const CElg*& ellipsoid,
                                 const CLgo*& meridian) {
  ellipsoid = findByCode(ellipsoids, ellipsoidCode);
  meridian = findByCode(meridians, meridianCode);
  return ellipsoid != nullptr && meridian != nullptr;
}

int dimensionOf(const std::string& word) {
  if (word == "2D") return 2;
  if (word == "3D") return 3;
  return 0;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// ELG code a second third e2 name
bool CElg::parseLine(const std::string& line) {
  FieldReader fields(line);
  return fields.keyword() && fields.integer(code) && fields.real(a) &&
         fields.real(secondValue) && fields.real(thirdValue) && fields.real(e2) &&
         fields.name(name);
}

bool CElg::operator==(const CElg& other) const { return sameCodeOrName(*this, other); }

// LGO code unit longitude name
bool CLgo::parseLine(const std::string& line) {
  FieldReader fields(line);
  return fields.keyword() && fields.integer(code) && fields.angleUnit(unit) &&
         fields.real(longitude) && fields.name(name);
}

bool CLgo::operator==(const CLgo& other) const { return sameCodeOrName(*this, other); }

// REG code ellipsoid meridian 2D|3D name
bool CReg::parseLine(const std::string& line, const std::deque<CElg>& ellipsoids,
                     const std::deque<CLgo>& meridians) {
  FieldReader fields(line);
  int ellipsoidCode = 0;
  int meridianCode = 0;
  std::string dimensionWord;
  if (!(fields.keyword() && fields.integer(code) && fields.integer(ellipsoidCode) &&
        fields.integer(meridianCode) && fields.word(dimensionWord) && fields.name(name))) {
    return false;
  }
  dimension = dimensionOf(dimensionWord);
  return resolveEllipsoidAndMeridian(ellipsoidCode, meridianCode, ellipsoids, meridians,
                                     ellipsoid, meridian);
}

bool CReg::operator==(const CReg& other) const { return sameCodeOrName(*this, other); }

// REA code name
bool CRea::parseLine(const std::string& line) {
  FieldReader fields(line);
  return fields.keyword() && fields.integer(code) && fields.name(name);
}

bool CRea::operator==(const CRea& other) const { return sameCodeOrName(*this, other); }

// PRC code variant ellipsoid x0 y0 meridian unit lambda0 phi0 k0 phi1 phi2 spare method name
bool CPrc::parseLine(const std::string& line, const std::deque<CElg>& ellipsoids,
                     const std::deque<CLgo>& meridians) {
  FieldReader fields(line);
  int ellipsoidCode = 0;
  int meridianCode = 0;
  if (!(fields.keyword() && fields.integer(code) && fields.integer(variant) &&
        fields.integer(ellipsoidCode) && fields.real(x0) && fields.real(y0) &&
        fields.integer(meridianCode) && fields.angleUnit(unit) && fields.real(lambda0) &&
        fields.real(phi0) && fields.real(k0) && fields.real(phi1) && fields.real(phi2) &&
        fields.integer(spareCode) && fields.integer(method) && fields.name(name))) {
    return false;
  }
  return resolveEllipsoidAndMeridian(ellipsoidCode, meridianCode, ellipsoids, meridians,
                                     ellipsoid, meridian);
}

bool CPrc::operator==(const CPrc& other) const { return sameCodeOrName(*this, other); }

TransformationKind transformationKindOf(const std::string& keyword) {
  return startsWith(keyword, "TSG0") ? TransformationKind::kThreeParameters
                                     : TransformationKind::kSevenParameters;
}

// TSG code from to precision tx ty tz scale rx ry rz   (seven parameters)
// TSG0 from to tx ty tz                                 (three translations)
bool CTsg::parseLine(const std::string& line, const std::deque<CReg>& geodeticSystems) {
  FieldReader fields(line);
  std::string keywordToken;
  fields.word(keywordToken);
  bool converted = false;
  kind = transformationKindOf(keywordToken);
  if (kind == TransformationKind::kThreeParameters) {
    code = 0;
    precisionCode = 0;
    scale = rx = ry = rz = 0.0;
    converted = fields.integer(fromCode) && fields.integer(toCode) && fields.real(tx) &&
                fields.real(ty) && fields.real(tz);
  } else {
    converted = fields.integer(code) && fields.integer(fromCode) && fields.integer(toCode) &&
                fields.integer(precisionCode) && fields.real(tx) && fields.real(ty) &&
                fields.real(tz) && fields.real(scale) && fields.real(rx) && fields.real(ry) &&
                fields.real(rz);
  }
  if (!converted) return false;
  from = findByCode(geodeticSystems, fromCode);
  to = findByCode(geodeticSystems, toCode);
  return from != nullptr && to != nullptr;
}

bool CTsg::operator==(const CTsg& other) const {
  return fromCode == other.fromCode && kind == other.kind;
}

}  // namespace lorvi
