// The XML grid header: any bytes read as the header of a valid grid of
// memory, then validated and written back.
#include "grid/grid.h"
#include "fuzz_support.h"

using namespace lorvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::writeScratch("h.xml", fuzz::textOf(data, size));
  CGrille grid;
  grid.NAME = fuzz::scratchDirectory() + "h.mnt";
  grid.readXmlHeader(path);
  grid.validate(true);
  grid.extentToZone();
  std::string written = fuzz::scratchDirectory() + "w.xml";
  grid.writeXmlHeader(written);
  grid.writeXmlHeaderPlain(fuzz::scratchDirectory() + "p.xml");
  return 0;
}
