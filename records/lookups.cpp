// What the rest of the program asks the catalog: the transformation joining
// two systems.
#include <algorithm>

#include "records/records.h"

namespace lorvi {

namespace {

// The first transformation of `kind` from `sourceCode` to `targetCode`.
const CTsg* findDirect(const std::vector<CTsg>& transformations, int sourceCode, int targetCode,
                       TransformationKind kind) {
  auto found = std::find_if(transformations.begin(), transformations.end(), [&](const CTsg& t) {
    return t.fromCode == sourceCode && t.toCode == targetCode && t.kind == kind;
  });
  return found == transformations.end() ? nullptr : &*found;
}

}  // namespace

bool CTsg::findBetween(int sourceCode, int targetCode, const std::vector<CTsg>& transformations,
                       const std::deque<CReg>& geodeticSystems, bool& inverse,
                       TransformationKind kind) {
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
                      TransformationKind kind) {
  if (sourceSystem == nullptr || targetSystem == nullptr) return false;
  return tsg.findBetween(sourceSystem->code, targetSystem->code, transformations,
                         geodeticSystems, inverse, kind);
}

bool CodeList::contains(int value) const {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace lorvi
