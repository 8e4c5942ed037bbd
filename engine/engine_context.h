// What one run of the engine works with besides the catalog and the request:
// the installed grids, which their owner keeps from point to point and which
// the engine replaces when a point leaves them, how grids are opened, and
// the directories of the program's files and of the user's coordinate files.
// The engine reaches no other state: two runs with two contexts (and two
// pairs of grids) do not meet, except in the directory that they enter to
// open grids, which is the program directory for all of them.
#pragma once

#include <mutex>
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
  // How many threads convert a large file (1: the calling thread alone).
  int threads = 1;
  // Set by the run: the status the process ends with for its outcome.
  int exitStatus = 0;
  // Shared by the contexts of the threads of one file: held while a grid is
  // opened, so that two threads never make one binary cache at once.
  std::mutex* gridOpening = nullptr;

  std::unique_lock<std::mutex> lockGridOpening() const {
    return gridOpening != nullptr ? std::unique_lock<std::mutex>(*gridOpening)
                                  : std::unique_lock<std::mutex>();
  }
};

}  // namespace lorvi
