/*
 * Turns what a file says about its grids' parents into a checked tree.
 * parentsByNameThenContainment and ntv2Parents each give a vector of parent indices, and ofParents
 * builds the tree from such a vector or refuses it. Names can form a cycle that neither of the two
 * detects, so their result must pass ofParents before anything follows it. Lists fill in file
 * order, the order in which deepestAt tries them.
 */
#include "grid/grid_hierarchy.h"

#include <algorithm>

#include "grid/format_keywords.h"
#include "grid/grid_messages.h"

namespace lorvi::grid {

std::optional<GridHierarchy> GridHierarchy::ofParents(const std::vector<int>& parents) {
  const int count = static_cast<int>(parents.size());
  if (count == 0) return std::nullopt;
  GridHierarchy tree;
  tree.children_.assign(parents.size(), {});
  // A default tree already has grid 0 at the top level, which would stay there even when it has a
  // parent.
  tree.topLevel_.clear();
  for (int k = 0; k < count; ++k) {
    const int parent = parents[static_cast<size_t>(k)];
    if (parent < -1 || parent >= count || parent == k) return std::nullopt;
    // Following the parents from k reaches the top level within `count`
    // steps, unless they go round.
    int steps = 0;
    // Later entries are not yet checked by the outer loop, so each index is tested before it is
    // used. With parents {1, 0}, the walk from grid 0 visits 1, 0, 1 and the third step exceeds
    // count 2.
    for (int up = parent; up != -1; up = parents[static_cast<size_t>(up)]) {
      if (++steps > count || up < -1 || up >= count) return std::nullopt;
    }
    (parent == -1 ? tree.topLevel_ : tree.children_[static_cast<size_t>(parent)]).push_back(k);
  }
  return tree;
}

namespace {

double areaOf(const GridBounds& bounds) {
  return (bounds.east - bounds.west) * (bounds.north - bounds.south);
}

// True when grid m can hold grid k as a child by their bounds: m contains
// k and is larger, or as large and before it (so that no two grids hold
// each other).
bool canHold(const std::vector<GridBounds>& bounds, size_t m, size_t k) {
  if (m == k || !bounds[m].contains(bounds[k])) return false;
  const double outer = areaOf(bounds[m]);
  const double inner = areaOf(bounds[k]);
  return outer > inner || (outer == inner && m < k);
}

}  // namespace

std::vector<int> parentsByNameThenContainment(const std::vector<std::string>& names,
                                              const std::vector<std::string>& parentNames,
                                              const std::vector<GridBounds>& bounds) {
  const size_t count = bounds.size();
  std::vector<int> parents(count, -1);
  for (size_t k = 0; k < count; ++k) {
    const std::string& parentName = k < parentNames.size() ? parentNames[k] : std::string();
    bool named = false;
    for (size_t m = 0; !parentName.empty() && m < count && m < names.size(); ++m) {
      if (m != k && names[m] == parentName) {
        parents[k] = static_cast<int>(m);
        named = true;
        break;
      }
    }
    if (named) continue;
    for (size_t m = 0; m < count; ++m) {
      if (!canHold(bounds, m, k)) continue;
      const int current = parents[k];
      // Containers of area 100, 25 and 25 give the second: the strict comparison keeps the earlier
      // of equals.
      if (current == -1 || areaOf(bounds[m]) < areaOf(bounds[static_cast<size_t>(current)])) {
        parents[k] = static_cast<int>(m);
      }
    }
  }
  return parents;
}

std::string trimmedName(const std::string& name) {
  // A name of blanks alone becomes empty.
  const size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

bool ntv2Parents(const std::string& file, const std::vector<std::string>& names,
                 const std::vector<std::string>& parentNames, std::vector<int>& parents,
                 std::string& message) {
  parents.assign(parentNames.size(), -1);
  for (size_t k = 0; k < parentNames.size(); ++k) {
    if (parentNames[k] == keywords::ntv2::kNoParent) continue;
    // The match is exact, padding included. A sub-grid naming itself gets its own index, which
    // ofParents refuses.
    const auto found = std::find(names.begin(), names.end(), parentNames[k]);
    if (found == names.end()) {
      message = unknownParentMessage(file, k < names.size() ? names[k] : "", parentNames[k]);
      return false;
    }
    parents[k] = static_cast<int>(found - names.begin());
  }
  return true;
}

}  // namespace lorvi::grid
