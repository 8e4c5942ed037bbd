// The catalog's transformations between the systems that one run meets.
// A file of a million points asks at every point for the same two or three
// pairs of systems; each pair is looked up in the catalog once, and its
// similarity prepared once. It also keeps the last point it put in cartesian
// form and the last one it placed towards a grid's system. The holder belongs to one run (one per thread) and lives
// no longer than it, while the catalog does not change.
#pragma once

#include <deque>

#include "catalog/catalog.h"
#include "catalog/coordinate.h"
#include "geodesy/helmert.h"

namespace lorvi {

class TransformationChoices {
 public:
  // The transformation of one kind from one system to another.
  struct Choice {
    bool found = false;
    bool inverse = false;            // the catalog gives it the other way round
    HelmertParameters similarity;    // all seven parameters
    HelmertParameters translations;  // the translations alone
    int precisionCode = 0;
  };

  explicit TransformationChoices(const Catalog& catalog) : catalog_(catalog) {}
  // What it keeps points into itself: a copy would answer with the
  // original's members.
  TransformationChoices(const TransformationChoices&) = delete;
  TransformationChoices& operator=(const TransformationChoices&) = delete;

  const Catalog& catalog() const { return catalog_; }

  // The transformation of `kind` from `source` to `target`: a direct one
  // wins over a reverse one. Not found when either system is missing.
  const Choice& between(const CReg* source, const CReg* target, TransformationKind kind);

  // The cartesian point `from` moved by the translations of the
  // transformation of `kind` towards `target` (the point takes the target
  // system; when the catalog gives that transformation the other way round,
  // it stays where it is), in geographic form and decimal degrees, without
  // a height (not a number): the approximate position at which a grid is
  // entered. nullptr when no such transformation exists.
  // Only the answer's position, unit and system labels are meant: it takes
  // no other member of `from`.
  // The last answer is kept: the grid selection and the conversion of a
  // point enter the grids at the same position, computed once.
  const CCoor* placedTowards(const CCoor& from, const CReg* target, TransformationKind kind);

  // `point` put in cartesian form, as CCoor::toCartesian does, with its
  // status. The last geographic answer is kept: the grid selection and the
  // datum change of a point both start from its cartesian form.
  ConversionStatus toCartesian(CCoor& point);


 private:
  struct Entry {
    int sourceCode;
    int targetCode;
    TransformationKind kind;
    Choice choice;
  };

  // What a placement depends on: the cartesian position to the bit, the
  // labels of its system, the target and the kind.
  struct PlacementKey {
    double x, y, z;
    const CReg* system;
    const CLgo* meridian;
    const CLgo* referenceMeridian;
    const CReg* target;
    TransformationKind kind;

    static PlacementKey of(const CCoor& from, const CReg* target, TransformationKind kind);
    bool operator==(const PlacementKey& other) const;
  };
  struct Placement {
    bool valid = false;
    PlacementKey key{};
    bool found = false;
    CCoor placed;
  };

  // What the cartesian form of a geographic point depends on: its angles,
  // unit and height to the bit, and the labels of its system.
  struct GeographicKey {
    double longitude, latitude, height;
    AngleUnit unit;
    const CReg* system;
    const CLgo* meridian;

    static GeographicKey of(const CCoor& point);
    bool operator==(const GeographicKey& other) const;
  };
  // The members of a point that CCoor::toCartesian sets from a geographic
  // one: longitude, latitude, x, y, z, and the unit.
  struct CartesianForm {
    static constexpr int kValues = 5;
    bool valid = false;
    GeographicKey key{};
    ConversionStatus status = ConversionStatus::kOk;
    double values[kValues] = {};
    AngleUnit unit = AngleUnit::kDegrees;
  };

  const Catalog& catalog_;
  std::deque<Entry> entries_;  // a deque: the references handed out stay valid
  const Entry* lastEntry_ = nullptr;
  Placement lastPlacement_;
  CartesianForm lastCartesian_;
};

}  // namespace lorvi
