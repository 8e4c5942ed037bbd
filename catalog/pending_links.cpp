// Temporary stand-ins for the coordinate chain, until it is merged in.
// No test relies on them.
#include "geodesy/coordinate.h"

namespace lorvi {

int CCoor::setUnit(int newUnit) {
  unit = newUnit;
  return 0;
}
int CCoor::toReferenceMeridian() { return 0; }
int CCoor::toGeographic() { return 0; }

}  // namespace lorvi
