// Gravsoft text grid (".gra"): six reals, then the node values row by row
// from north to south, each row from west to east.
//   Y_MIN Y_MAX X_MIN X_MAX Y_INC X_INC
#include "grid/grid.h"
#include "grid/header_field.h"

namespace lorvi {

using namespace grid;

int CGrille::readGravsoftHeader(std::string& /*message*/) {
  // A file that ends early leaves the fields not read as they were.
  for (double* field : {&Y_MIN, &Y_MAX, &X_MIN, &X_MAX, &Y_INC, &X_INC}) {
    if (!scanNumber(textFile.get(), *field)) break;
  }
  setCountsFromBounds();
  setSingleValueRecords(kNW2E2S, kReal8);
  return kHeaderRead;
}

}  // namespace lorvi
