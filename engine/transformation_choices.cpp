#include "engine/transformation_choices.h"

#include <algorithm>

#include "geodesy/angle_units.h"
#include "catalog/record_parameters.h"

namespace lorvi {

const TransformationChoices::Choice& TransformationChoices::between(const CReg* source,
                                                                    const CReg* target,
                                                                    TransformationKind kind) {
  static const Choice kNone;
  if (source == nullptr || target == nullptr) return kNone;
  const int sourceCode = source->code;
  const int targetCode = target->code;
  auto asked = [&](const Entry& e) {
    return e.sourceCode == sourceCode && e.targetCode == targetCode && e.kind == kind;
  };
  // A run asks for the same pair at every point: the last answer first.
  if (lastEntry_ != nullptr && asked(*lastEntry_)) return lastEntry_->choice;
  auto known = std::find_if(entries_.begin(), entries_.end(), asked);
  if (known != entries_.end()) {
    lastEntry_ = &*known;
    return known->choice;
  }
  Choice choice;
  CTransfo selected;
  if (selected.select(catalog_.transformations, source, target, catalog_.geodeticSystems, kind)) {
    choice.found = true;
    choice.inverse = selected.inverse;
    choice.similarity = similarityOf(selected.tsg);
    choice.translations = translationsOf(selected.tsg);
    choice.precisionCode = selected.tsg.precisionCode;
  }
  lastEntry_ = &entries_.emplace_back(Entry{sourceCode, targetCode, kind, choice});
  return lastEntry_->choice;
}

TransformationChoices::PlacementKey TransformationChoices::PlacementKey::of(
    const CCoor& from, const CReg* target, TransformationKind kind) {
  const CSysCoor& sys = from.sys;
  return {from.x, from.y, from.z, sys.system, sys.meridian, sys.referenceMeridian, target, kind};
}

bool TransformationChoices::PlacementKey::operator==(const PlacementKey& other) const {
  const double mine[3] = {x, y, z};
  const double theirs[3] = {other.x, other.y, other.z};
  return sameBits(mine, theirs) && system == other.system &&
         meridian == other.meridian && referenceMeridian == other.referenceMeridian &&
         target == other.target && kind == other.kind;
}

const CCoor* TransformationChoices::placedTowards(const CCoor& from, const CReg* target,
                                                  TransformationKind kind) {
  Placement& last = lastPlacement_;
  const PlacementKey key = PlacementKey::of(from, target, kind);
  if (!last.valid || !(last.key == key)) {
    const Choice& choice = between(from.sys.system, target, kind);
    last.valid = true;
    last.key = key;
    last.found = choice.found;
    if (choice.found) {
      last.placed.assignPosition(from);
      if (!choice.inverse) {
        const Cartesian moved = helmertForward(choice.translations, {from.x, from.y, from.z});
        last.placed.x = moved.x;
        last.placed.y = moved.y;
        last.placed.z = moved.z;
        last.placed.sys.system = target;
      }
      // Its angles alone place it in a grid: its height is not computed.
      if (last.placed.type == CCoor::kCartesian) {
        last.placed.cartesianToGeographicAngles();
      } else {
        last.placed.toGeographic();
      }
      // The extents and nodes of grids are in decimal degrees: the answer is
      // given in them, once for every grid that reads it.
      last.placed.setUnit(unit::kDegrees);
    }
  }
  return last.found ? &last.placed : nullptr;
}

TransformationChoices::GeographicKey TransformationChoices::GeographicKey::of(const CCoor& point) {
  return {point.longitude, point.latitude, point.height, point.unit, point.sys.system,
          point.sys.meridian};
}

bool TransformationChoices::GeographicKey::operator==(const GeographicKey& other) const {
  const double mine[3] = {longitude, latitude, height};
  const double theirs[3] = {other.longitude, other.latitude, other.height};
  return sameBits(mine, theirs) && unit == other.unit && system == other.system &&
         meridian == other.meridian;
}

ConversionStatus TransformationChoices::toCartesian(CCoor& point) {
  if (point.type != CCoor::kGeographic) return point.toCartesian();
  // The members that CCoor::toCartesian sets on a geographic point, besides
  // its form and unit.
  static constexpr double CCoor::*kSet[CartesianForm::kValues] = {
      &CCoor::longitude, &CCoor::latitude, &CCoor::x, &CCoor::y, &CCoor::z};
  CartesianForm& last = lastCartesian_;
  const GeographicKey key = GeographicKey::of(point);
  if (last.valid && last.key == key) {
    for (int k = 0; k < CartesianForm::kValues; ++k) point.*kSet[k] = last.values[k];
    point.unit = last.unit;
    point.type = CCoor::kCartesian;
    return last.status;
  }
  last.status = point.toCartesian();
  last.valid = true;
  last.key = key;
  for (int k = 0; k < CartesianForm::kValues; ++k) last.values[k] = point.*kSet[k];
  last.unit = point.unit;
  return last.status;
}

}  // namespace lorvi
