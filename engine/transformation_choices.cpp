#include "engine/transformation_choices.h"

#include <algorithm>

namespace lorvi {

const TransformationChoices::Choice& TransformationChoices::between(const CReg* source,
                                                                    const CReg* target, int kind) {
  static const Choice kNone;
  if (source == nullptr || target == nullptr) return kNone;
  const int sourceCode = source->code;
  const int targetCode = target->code;
  auto known = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.sourceCode == sourceCode && e.targetCode == targetCode && e.kind == kind;
  });
  if (known != entries_.end()) return known->choice;
  Choice choice;
  CTransfo selected;
  if (selected.select(catalog_.transformations, source, target, catalog_.geodeticSystems, kind)) {
    choice.found = true;
    choice.inverse = selected.inverse;
    choice.similarity = HelmertParameters::fromRecord(selected.tsg);
    choice.translations = HelmertParameters::translationsOf(selected.tsg);
    choice.precisionCode = selected.tsg.precisionCode;
  }
  entries_.push_back(Entry{sourceCode, targetCode, kind, choice});
  return entries_.back().choice;
}

}  // namespace lorvi
