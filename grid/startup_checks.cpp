#include "grid/startup_checks.h"

#include <cstdio>
#include <map>

#include "grid/grid.h"
#include "text/current_directory.h"
#include "text/formatted.h"
#include "text/console_text.h"

namespace lorvi {

namespace {

// Opens each grid of `entries` in turn from the program directory; prints
// the message of the first that fails and returns false. A file that serves
// several entries (one per system, say) is opened once: a second opening
// would read the same headers and find the same binary cache.
template <class Grid, class Entry>
bool checkGrids(std::vector<Entry>& entries, const std::string& programDirectory,
                bool gridLoading) {
  std::map<std::string, std::string> checked;  // name in the data file -> name to use
  for (Entry& entry : entries) {
    const auto known = checked.find(entry.fileName);
    if (known != checked.end()) {
      entry.fileName = known->second;
      continue;
    }
    Grid grid;
    enterDirectory(programDirectory);
    grid.NAME = entry.fileName;
    const std::string message = grid.open(grid::kOpenForValues, gridLoading);
    grid.release();
    if (!message.empty()) {
      reportOnConsole(message + "\n");
      return false;
    }
    checked.emplace(entry.fileName, grid.NAME);
    entry.fileName = grid.NAME;
  }
  return true;
}

// A geoid grid serves the points of one geodetic system: an entry whose code
// names none would never be used, which says that the data file is wrong.
// The message about the first such entry, empty when there is none.
std::string unknownSystemOfGeoidGrid(const Catalog& catalog) {
  for (const GeoidGridEntry& entry : catalog.geoidGridEntries) {
    if (findByCode(catalog.geodeticSystems, entry.systemCode) == nullptr) {
      return formatted("La grille de géoïde %s est déclarée pour le système géodésique %d, "
                       "absent du fichier de données",
                       entry.fileName.c_str(), entry.systemCode);
    }
  }
  return "";
}

}  // namespace

bool checkGeoidGrids(Catalog& catalog, const std::string& programDirectory, bool gridLoading) {
  const std::string unknownSystem = unknownSystemOfGeoidGrid(catalog);
  if (!unknownSystem.empty()) {
    std::fprintf(stderr, "%s\n", consoleText(unknownSystem).c_str());
    return false;
  }
  return checkGrids<CGrille1D>(catalog.geoidGridEntries, programDirectory, gridLoading);
}

bool checkShiftGrids(Catalog& catalog, const std::string& programDirectory, bool gridLoading) {
  return checkGrids<CGrille3D>(catalog.shiftGridEntries, programDirectory, gridLoading);
}

}  // namespace lorvi
