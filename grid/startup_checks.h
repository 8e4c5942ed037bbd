// The start-up checks of the grids that the catalog lists: each is opened
// once for reading values from the program directory, which creates the
// binary cache of a text grid, and the catalog then names the file read.
#pragma once

#include <string>

#include "catalog/catalog.h"

namespace lorvi {

// The geoid grids: a grid declared for a geodetic system that the catalog
// lacks, or the first grid that cannot be opened, is printed; false then.
bool checkGeoidGrids(Catalog& catalog, const std::string& programDirectory, bool gridLoading);
// The datum-shift grids: the first that cannot be opened is printed; false then.
bool checkShiftGrids(Catalog& catalog, const std::string& programDirectory, bool gridLoading);

}  // namespace lorvi
