// The grids of a file that holds several (NTv2 sub-grids, Geodetic TIFF
// images), as a tree: top-level grids, each with finer grids inside it. A
// point takes its values from the first top-level grid that holds it, then
// from the first of that grid's children that holds it, and so on down to
// the deepest. The tree knows the grids by their index in the file; whether
// grid k holds a point is asked of the caller, who knows the lattices.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lorvi::grid {

class GridHierarchy {
 public:
  // A file of one grid: grid 0, at the top level.
  GridHierarchy() = default;

  // The tree where grid k is a child of grid parents[k], or at the top level
  // when parents[k] is -1. Nothing when a parent index is out of range or
  // the parents go round in a cycle.
  static std::optional<GridHierarchy> ofParents(const std::vector<int>& parents);

  int size() const { return static_cast<int>(children_.size()); }
  bool several() const { return size() > 1; }
  const std::vector<int>& topLevel() const { return topLevel_; }

  // The index of the deepest grid that holds the point, starting from the
  // first top-level grid that holds it; -1 when none does.
  template <class Holds>
  int deepestAt(const Holds& holds) const {
    const std::vector<int>* candidates = &topLevel_;
    int found = -1;
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (int k : *candidates) {
        if (!holds(k)) continue;
        found = k;
        candidates = &children_[static_cast<size_t>(k)];
        deeper = true;
        break;
      }
    }
    return found;
  }

 private:
  std::vector<std::vector<int>> children_ = {{}};
  std::vector<int> topLevel_ = {0};
};

// The extent of a grid: its outer nodes, in its node unit.
struct GridBounds {
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
  bool contains(const GridBounds& other) const {
    return other.west >= west && other.east <= east && other.south >= south &&
           other.north <= north;
  }
};

// The parent of each grid of a file whose grids may name their parent:
// `parentNames[k]` names the parent of grid k (empty: none named), `names`
// are the grids' own names. A named parent is the grid of that name; a grid
// that names none, or a name no grid has, goes into the smallest grid whose
// bounds contain its own (ties: the first in the file), else to the top
// level. -1 for a top-level grid.
std::vector<int> parentsByNameThenContainment(const std::vector<std::string>& names,
                                              const std::vector<std::string>& parentNames,
                                              const std::vector<GridBounds>& bounds);

// An NTv2 name as the file pads it, without its trailing blanks.
std::string trimmedName(const std::string& name);

// The parent of each NTv2 sub-grid by the names the file gives: -1 for
// "NONE", the index of the first sub-grid of that name otherwise. False,
// `message` naming `file`, when a parent names no sub-grid of the file.
bool ntv2Parents(const std::string& file, const std::vector<std::string>& names,
                 const std::vector<std::string>& parentNames, std::vector<int>& parents,
                 std::string& message);

}  // namespace lorvi::grid
