// The catalog's transformations between the systems that one run meets.
// A file of a million points asks at every point for the same two or three
// pairs of systems; each pair is looked up in the catalog once, and its
// similarity prepared once. The holder belongs to one run (one per thread)
// and lives no longer than it, while the catalog does not change.
#pragma once

#include <deque>

#include "catalog/catalog.h"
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

  const Catalog& catalog() const { return catalog_; }

  // The transformation of `kind` from `source` to `target`: a direct one
  // wins over a reverse one. Not found when either system is missing.
  const Choice& between(const CReg* source, const CReg* target, int kind);

 private:
  struct Entry {
    int sourceCode;
    int targetCode;
    int kind;
    Choice choice;
  };

  const Catalog& catalog_;
  std::deque<Entry> entries_;  // a deque: the references handed out stay valid
};

}  // namespace lorvi
