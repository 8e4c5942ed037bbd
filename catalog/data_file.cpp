#include "catalog/data_file.h"

#include <string_view>
#include <utility>

#include "records/field_reader.h"

namespace lorvi {

namespace {

using LineReader = bool (*)(const std::string& line, Catalog& catalog);

// Records that read their own line; `lookups` are the lists their references
// are resolved against.
template <class Record, class List, class... Lookups>
bool appendRecord(List& list, const std::string& line, const Lookups&... lookups) {
  Record record;
  if (!record.parseLine(line, lookups...)) return false;
  list.push_back(record);
  return true;
}

bool readEllipsoid(const std::string& line, Catalog& c) {
  return appendRecord<CElg>(c.ellipsoids, line);
}
bool readMeridian(const std::string& line, Catalog& c) {
  return appendRecord<CLgo>(c.meridians, line);
}
bool readSystem(const std::string& line, Catalog& c) {
  return appendRecord<CReg>(c.geodeticSystems, line, c.ellipsoids, c.meridians);
}
bool readVerticalSystem(const std::string& line, Catalog& c) {
  return appendRecord<CRea>(c.verticalSystems, line);
}
bool readProjection(const std::string& line, Catalog& c) {
  return appendRecord<CPrc>(c.projections, line, c.ellipsoids, c.meridians);
}
bool readTransformation(const std::string& line, Catalog& c) {
  return appendRecord<CTsg>(c.transformations, line, c.geodeticSystems);
}

// The unit and the west, south, east, north bounds that end a zone line.
bool readZoneBounds(FieldReader& fields, int code, int projectionCode, CZone& zone) {
  AngleUnit unit = AngleUnit::kDegrees;
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
  if (!(fields.angleUnit(unit) && fields.real(west) && fields.real(south) && fields.real(east) &&
        fields.real(north))) {
    return false;
  }
  zone = CZone(code, projectionCode, unit, west, south, east, north);
  return true;
}

// ZNE system unit west south east north
bool readSystemZone(const std::string& line, Catalog& c) {
  FieldReader fields(line);
  int code = 0;
  CZone zone;
  if (!(fields.keyword() && fields.integer(code) && readZoneBounds(fields, code, 0, zone))) {
    return false;
  }
  c.systemZones.push_back(zone);
  return true;
}

// PROJ system projection unit west south east north
bool readProjectionZone(const std::string& line, Catalog& c) {
  FieldReader fields(line);
  ProjectionPair pair;
  CZone zone;
  if (!(fields.keyword() && fields.integer(pair.systemCode) &&
        fields.integer(pair.projectionCode) &&
        readZoneBounds(fields, pair.systemCode, pair.projectionCode, zone))) {
    return false;
  }
  c.projectionPairs.push_back(pair);
  c.projectionZones.push_back(zone);
  return true;
}

// TYPCOOR system type [type [type]]   (further fields are not read); each
// type is 1, 2 or 3: a number that names none is an error of the line.
bool readCoordinateTypes(const std::string& line, Catalog& c) {
  constexpr size_t kMaxTypes = 3;
  FieldReader fields(line);
  CodeList list;
  if (!(fields.keyword() && fields.integer(list.code) &&
        fields.integers(list.values, kMaxTypes) > 0)) {
    return false;
  }
  for (int type : list.values) {
    if (!coordinateTypeNamed(type)) return false;
  }
  c.coordinateTypeLists.push_back(list);
  return true;
}

// Up to kMaxListedCodes integers; one more is a line the format cannot hold.
bool readListedCodes(FieldReader& fields, std::vector<int>& codes) {
  fields.integers(codes, kMaxListedCodes);
  int extra = 0;
  return !fields.integer(extra);
}

// UNIT system [unit ...]   each unit is one of the angle units' numbers: a
// number that names none is an error of the line (the usage text sends users
// to these lists).
bool readUnits(const std::string& line, Catalog& c) {
  FieldReader fields(line);
  CodeList list;
  if (!(fields.keyword() && fields.integer(list.code) && readListedCodes(fields, list.values))) {
    return false;
  }
  for (int unit : list.values) {
    if (!angleUnitNamed(unit)) return false;
  }
  c.unitLists.push_back(list);
  return true;
}

// GR1D file system [vertical ...]
bool readGeoidGrid(const std::string& line, Catalog& c) {
  FieldReader fields(line);
  GeoidGridEntry entry;
  if (!(fields.keyword() && fields.word(entry.fileName) && fields.integer(entry.systemCode) &&
        readListedCodes(fields, entry.verticalCodes))) {
    return false;
  }
  c.geoidGridEntries.push_back(entry);
  return true;
}

// GR3D file systemA systemB
bool readShiftGrid(const std::string& line, Catalog& c) {
  FieldReader fields(line);
  ShiftGridEntry entry;
  if (!(fields.keyword() && fields.word(entry.fileName) && fields.integer(entry.systemCodeA) &&
        fields.integer(entry.systemCodeB))) {
    return false;
  }
  c.shiftGridEntries.push_back(entry);
  return true;
}

struct Keyword {
  std::string_view text;
  LineReader read;
};

// Lines are classified by their leading characters, in this order ("TSG"
// also takes the "TSG0" lines, and "ELGA" is an "ELG" line).
constexpr Keyword kKeywords[] = {
    {"ELG", readEllipsoid},       {"LGO", readMeridian},        {"REG", readSystem},
    {"REA", readVerticalSystem},  {"ZNE", readSystemZone},      {"TSG", readTransformation},
    {"PRC", readProjection},      {"TYPCOOR", readCoordinateTypes}, {"UNIT", readUnits},
    {"PROJ", readProjectionZone}, {"GR1D", readGeoidGrid},      {"GR3D", readShiftGrid},
};

constexpr char kCommentMark = '*';
// The keyword of the lines of the EPSG file.
constexpr std::string_view kEpsgKeyword = "EPSG";

// Reads the next line of `in` without its line feed, nor the carriage return
// just before it; keeps at most kMaxDataLineLength characters of it and sets
// `tooLong` when it held more. False when `in` is at its end.
bool nextLine(std::istream& in, std::string& line, bool& tooLong) {
  using Traits = std::char_traits<char>;
  std::streambuf* buffer = in.rdbuf();
  int c = buffer->sbumpc();
  if (c == Traits::eof()) return false;
  line.clear();
  size_t length = 0;
  bool endsWithReturn = false;
  for (; c != Traits::eof() && c != '\n'; c = buffer->sbumpc()) {
    ++length;
    endsWithReturn = c == '\r';
    if (line.size() <= kMaxDataLineLength) line += static_cast<char>(c);
  }
  if (endsWithReturn) {
    --length;
    if (line.size() > length) line.pop_back();
  }
  tooLong = length > kMaxDataLineLength;
  if (tooLong) line.resize(kMaxDataLineLength);
  return true;
}

}  // namespace

bool readDataLine(const std::string& line, Catalog& catalog) {
  if (line.empty() || line[0] == kCommentMark) return true;
  for (const Keyword& keyword : kKeywords) {
    if (line.compare(0, keyword.text.size(), keyword.text) == 0) return keyword.read(line, catalog);
  }
  return true;
}

std::optional<DataFileError> readCatalogLines(
    std::istream& in, const std::function<bool(const std::string&)>& readLine) {
  std::string line;
  bool tooLong = false;
  for (int lineNumber = 1; nextLine(in, line, tooLong); ++lineNumber) {
    if (tooLong || !readLine(line)) return DataFileError{lineNumber, line};
  }
  return std::nullopt;
}

std::optional<DataFileError> readGeodeticData(std::istream& in, Catalog& catalog) {
  std::optional<DataFileError> error = readCatalogLines(in, [&catalog](const std::string& line) {
    return readDataLine(line, catalog);
  });
  if (!error) catalog.projectionMethods = ProjectionMethods(catalog.projections, catalog.geodeticSystems);
  return error;
}

bool readEpsgLine(const std::string& line, Catalog& catalog) {
  if (line.empty() || line[0] == kCommentMark) return true;
  FieldReader fields(line);
  std::string keyword;
  EpsgCode code;
  if (!fields.word(keyword) || keyword != kEpsgKeyword || !fields.integer(code.epsg) ||
      !fields.integer(code.system) || !fields.integer(code.projection) ||
      !fields.restOfLine(code.name)) {
    return false;
  }
  if (code.epsg <= 0 || code.system <= 0 || code.projection < 0) return false;
  // A code of a system or projection that the loaded data file lacks (a
  // data file of another region beside this EPSG file) names nothing: the
  // request that gives it is refused as for an unknown code.
  const bool known = findByCode(catalog.geodeticSystems, code.system) != nullptr &&
                     (code.projection == 0 ||
                      findByCode(catalog.projections, code.projection) != nullptr);
  if (known) catalog.epsgCodes.push_back(std::move(code));
  return true;
}

}  // namespace lorvi
