// The geodetic catalog: one list per kind of data-file line, in file order.
// Records point into `ellipsoids`, `meridians` and `geodeticSystems`, which are
// deques so that element addresses stay put while the file is read. Moving a
// Catalog keeps those pointers valid; the records of a copy still point into
// the original's lists.
#pragma once

#include <deque>
#include <vector>

#include "records/records.h"
#include "catalog/zone.h"

namespace lorvi {

struct Catalog {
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
};

}  // namespace lorvi
