// The geodetic data file: any bytes read into a catalog, then through the
// start-up loader, which ends the process on the first invalid line.
#include <sstream>

#include "catalog/data_file.h"
#include "text/message_resources.h"
#include "fuzz_support.h"

using namespace lorvi;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useMessageFiles(LORVI_DATA_DIR "resource.h", LORVI_DATA_DIR "Lorvi.rc");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::textOf(data, size);
  Catalog catalog;
  std::istringstream stream{std::string(input)};
  // The start-up loader adds to that only the report of an invalid line.
  if (!readGeodeticData(stream, catalog)) return 0;

  const std::string path = fuzz::writeScratch("DataANT.txt", input);
  Catalog loaded;
  try {
    loadGeodeticData(path, loaded);
  } catch (const fuzz::ProcessEnded&) {
    // an invalid line: reported, and the process would end here
  }
  return 0;
}
