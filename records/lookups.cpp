// What the rest of the program asks the catalog: the records behind the codes
// of one side of a conversion, and the transformation joining two systems.
#include <algorithm>

#include "records/records.h"

namespace lorvi {

namespace {

// Stands for "no vertical system" when a code names none: a record of its
// own, never one of the catalog.
const CRea& noVerticalSystem() {
  static const CRea none;
  return none;
}

// The first transformation of `kind` from `sourceCode` to `targetCode`.
const CTsg* findDirect(const std::vector<CTsg>& transformations, int sourceCode, int targetCode,
                       int kind) {
  auto found = std::find_if(transformations.begin(), transformations.end(), [&](const CTsg& t) {
    return t.fromCode == sourceCode && t.toCode == targetCode && t.kind == kind;
  });
  return found == transformations.end() ? nullptr : &*found;
}

// The reference meridian of `meridians`: the last one of code 1, if any.
const CLgo* referenceOf(const std::deque<CLgo>& meridians) {
  for (auto it = meridians.rbegin(); it != meridians.rend(); ++it) {
    if (it->isReference()) return &*it;
  }
  return nullptr;
}

}  // namespace

bool CSysCoor::setUp(int systemCode, const std::deque<CReg>& geodeticSystems, int verticalCode,
                     const std::vector<CRea>& verticalSystems, int projectionCode,
                     const std::vector<CPrc>& projections, int meridianCode,
                     const std::deque<CLgo>& meridians) {
  referenceMeridian = referenceOf(meridians);
  bool complete = !geodeticSystems.empty();
  if (complete) {
    const CReg* foundSystem = findByCode(geodeticSystems, systemCode);
    if (foundSystem != nullptr) system = foundSystem;
    complete = foundSystem != nullptr;

    // A meridian code that names nothing falls back on the system's own meridian.
    const CLgo* foundMeridian = findByCode(meridians, meridianCode);
    if (foundMeridian == nullptr && foundSystem != nullptr && foundSystem->meridian != nullptr) {
      foundMeridian = findByCode(meridians, foundSystem->meridian->code);
    }
    if (foundMeridian != nullptr) meridian = foundMeridian;
    complete = complete && foundMeridian != nullptr;
  }
  // Points that are not projected name no projection, and a data file for
  // geographic and cartesian work has none at all: the answer is then false,
  // and callers that need only the other parts go on with them.
  const CPrc* foundProjection = findByCode(projections, projectionCode);
  if (foundProjection != nullptr) projection = foundProjection;
  complete = complete && foundProjection != nullptr;
  vertical = findByCode(verticalSystems, verticalCode);
  if (vertical == nullptr) {
    vertical = &noVerticalSystem();
    complete = false;
  }
  return complete;
}

bool CTsg::findBetween(int sourceCode, int targetCode, const std::vector<CTsg>& transformations,
                       const std::deque<CReg>& geodeticSystems, bool& inverse, int kind) {
  if (sourceCode == targetCode || transformations.empty()) return false;
  if (findByCode(geodeticSystems, sourceCode) == nullptr ||
      findByCode(geodeticSystems, targetCode) == nullptr) {
    return false;
  }
  // A direct transformation wins over a reverse one wherever they stand.
  if (const CTsg* direct = findDirect(transformations, sourceCode, targetCode, kind)) {
    *this = *direct;
    inverse = false;
    return true;
  }
  if (const CTsg* reverse = findDirect(transformations, targetCode, sourceCode, kind)) {
    *this = *reverse;
    inverse = true;
    return true;
  }
  return false;
}

bool CTransfo::select(const std::vector<CTsg>& transformations, const CReg* sourceSystem,
                      const CReg* targetSystem, const std::deque<CReg>& geodeticSystems,
                      int kind) {
  if (sourceSystem == nullptr || targetSystem == nullptr) return false;
  return tsg.findBetween(sourceSystem->code, targetSystem->code, transformations,
                         geodeticSystems, inverse, kind);
}

bool CodeList::contains(int value) const {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace lorvi
