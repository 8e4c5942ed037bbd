// What one run of the engine works with besides the catalog and the request:
// the installed grids, which their owner keeps from point to point and which
// the engine replaces when a point leaves them, how grids are opened, and
// the directories of the program's files and of the user's coordinate files.
// The engine reaches no other state: two runs with two contexts (and two
// pairs of grids) do not meet.
#pragma once

#include <string>

#include "grid/grid.h"

namespace lorvi {

struct EngineContext {
  CGrille1D& geoidGrid;  // the installed geoid grid
  CGrille3D& shiftGrid;  // the installed datum-shift grid
  int gridOpeningMode = 0;
  bool gridLoading = false;
  std::string programDirectory;  // ends with a separator
  std::string workingDirectory;  // ends with a separator
  // Set by the run: the status the process ends with for its outcome.
  int exitStatus = 0;
};

}  // namespace lorvi
