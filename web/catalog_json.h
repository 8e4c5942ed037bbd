// The loaded catalog as JSON, for the browser page: the systems, coordinate
// types, units, meridians, projections and vertical systems by name, the
// combinations the data file allows, the EPSG codes, the zones of validity
// and the extents of the grids. Names are turned from the data file's
// Windows-1252 into UTF-8; angles are in decimal degrees.
#pragma once

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "grid/grid_hierarchy.h"

namespace lorvi {

// The longitude-latitude rectangle a grid covers, in decimal degrees; absent
// when the grid's header could not be read.
struct GridExtent {
  bool known = false;
  double west = 0.0, south = 0.0, east = 0.0, north = 0.0;
  // The rectangles whose points the file covers: the extent itself, or the
  // top-level grids of a file of several.
  std::vector<grid::GridBounds> parts;
};

// The JSON document of `catalog` (see the README's "Lorvi in the browser").
// `geoidExtents` and `shiftExtents` follow the catalog's geoid and
// datum-shift grid entries.
std::string catalogJson(const Catalog& catalog, const std::string& productLabel,
                        const std::vector<GridExtent>& geoidExtents,
                        const std::vector<GridExtent>& shiftExtents);

// The extents of the catalog's geoid and datum-shift grids, in the order of
// its entries, from the headers of the grid files in `programDirectory`.
std::vector<GridExtent> geoidGridExtents(const Catalog& catalog,
                                         const std::string& programDirectory);
std::vector<GridExtent> shiftGridExtents(const Catalog& catalog,
                                         const std::string& programDirectory);

// Starts the program as `programPath -init initFile` would, loads its
// catalog and the headers of its grids, and prints catalogJson on standard
// output. Returns the exit status: 0, or 4 when standard output could not
// be written. A catalog that cannot be loaded ends the process with status 1,
// as the program does, after saying why on standard error.
int printCatalogJson(const std::string& initFile,
                     const std::string& programPath = "/lorvi/Lorvi");

}  // namespace lorvi
