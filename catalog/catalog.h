// The geodetic catalog: one list per kind of data-file line, in file order.
// Records point into `ellipsoids`, `meridians` and `geodeticSystems`, which are
// deques so that element addresses stay put while the file is read. Moving a
// Catalog keeps those pointers valid; a copy would not (its records would
// point into the original's lists, its projection methods be keyed by the
// original's records), so a Catalog is moved, never copied.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "records/records.h"
#include "catalog/projection_methods.h"
#include "catalog/zone.h"

namespace lorvi {

// An EPSG code and the catalog system (and, for a projected system, the
// projection) it names; read from the EPSG file beside the data file.
struct EpsgCode {
  int epsg = 0;
  int system = 0;
  int projection = 0;  // 0 for a geographic system
  std::string name;    // EPSG's name
};

struct Catalog {
  Catalog() = default;
  Catalog(Catalog&&) = default;
  Catalog& operator=(Catalog&&) = default;
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  std::deque<CElg> ellipsoids;
  std::deque<CLgo> meridians;
  std::deque<CReg> geodeticSystems;
  std::vector<CRea> verticalSystems;
  std::vector<CPrc> projections;
  std::vector<CTsg> transformations;
  std::vector<CZone> systemZones;
  std::vector<CZone> projectionZones;
  std::vector<ProjectionPair> projectionPairs;
  std::vector<CodeList> coordinateTypeLists;
  std::vector<CodeList> unitLists;
  std::vector<GeoidGridEntry> geoidGridEntries;
  std::vector<ShiftGridEntry> shiftGridEntries;
  std::vector<EpsgCode> epsgCodes;
  // Set up once the data file has been read (by readGeodeticData).
  ProjectionMethods projectionMethods;
};

}  // namespace lorvi
