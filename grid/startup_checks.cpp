#include "grid/startup_checks.h"

#include <map>

#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "text/formatted.h"

namespace lorvi {

namespace {

// Opens each grid of `entries` in turn from the program directory; the
// message of the first that fails, empty when every one opens. A file that serves
// several entries (one per system, say) is opened once: a second opening
// would read the same headers and find the same binary cache.
template <class Entry>
std::string checkGrids(std::vector<Entry>& entries, const std::string& programDirectory,
                       bool gridLoading, const grid::Notices& notices) {
  std::map<std::string, std::string> checked;  // name in the data file -> name to use
  for (Entry& entry : entries) {
    const auto known = checked.find(entry.fileName);
    if (known != checked.end()) {
      entry.fileName = known->second;
      continue;
    }
    CGrille grid;
    grid.directory = programDirectory;
    grid.NAME = entry.fileName;
    const std::string message = grid.open(grid::kOpenForValues, gridLoading, notices);
    grid.release();
    if (!message.empty()) return message;
    checked.emplace(entry.fileName, grid.NAME);
    entry.fileName = grid.NAME;
  }
  return "";
}

// A geoid grid serves the points of one geodetic system: an entry whose code
// names none would never be used, which says that the data file is wrong.
// The message about the first such entry, empty when there is none.
std::string unknownSystemOfGeoidGrid(const Catalog& catalog) {
  for (const GeoidGridEntry& entry : catalog.geoidGridEntries) {
    if (findByCode(catalog.geodeticSystems, entry.systemCode) == nullptr) {
      return grid::gridText(grid::texts::kGeoidGridSystemUnknown,
                            {entry.fileName, std::to_string(entry.systemCode)});
    }
  }
  return "";
}

}  // namespace

std::string checkGeoidGrids(Catalog& catalog, const std::string& programDirectory,
                            bool gridLoading, const grid::Notices& notices) {
  const std::string unknownSystem = unknownSystemOfGeoidGrid(catalog);
  if (!unknownSystem.empty()) return unknownSystem;
  return checkGrids(catalog.geoidGridEntries, programDirectory, gridLoading, notices);
}

std::string checkShiftGrids(Catalog& catalog, const std::string& programDirectory,
                            bool gridLoading, const grid::Notices& notices) {
  return checkGrids(catalog.shiftGridEntries, programDirectory, gridLoading, notices);
}

}  // namespace lorvi
