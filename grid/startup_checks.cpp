// The start-up checks of the grids that the catalog lists: each is opened
// once for reading values, which creates the binary cache of a text grid,
// and the catalog then names the file actually read.
#include <unistd.h>

#include <cstdio>

#include "app/lorvi_app.h"
#include "grid/grid.h"

namespace lorvi {

namespace {

// Opens each grid of `entries` in turn from the program directory; prints
// the message of the first that fails and returns false.
template <class Grid, class Entry>
bool checkGrids(std::vector<Entry>& entries, const std::string& programDirectory,
                bool gridLoading) {
  for (Entry& entry : entries) {
    Grid grid;
    if (!programDirectory.empty() && chdir(programDirectory.c_str()) != 0) {
      // Relative names are then taken from the current directory.
    }
    grid.NAME = entry.fileName;
    const std::string message = grid.open(grid::kOpenForValues, gridLoading);
    grid.extentToZone();
    grid.release();
    if (!message.empty()) {
      std::printf("%s\n", message.c_str());
      return false;
    }
    entry.fileName = grid.NAME;
  }
  return true;
}

}  // namespace

bool CLorviApp::checkGeoidGrids() {
  return checkGrids<CGrille1D>(catalog.geoidGridEntries, programDirectory, gridLoading);
}

bool CLorviApp::checkShiftGrids() {
  return checkGrids<CGrille3D>(catalog.shiftGridEntries, programDirectory, gridLoading);
}

}  // namespace lorvi
