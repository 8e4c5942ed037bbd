// The geodetic data file: any bytes read into a catalog, then through the
// start-up loader, which ends the process on the first invalid line. The
// same bytes read as the EPSG file beside the shipped data file.
#include <cstdlib>
#include <sstream>

#include "catalog/data_file.h"
#include "text/message_resources.h"
#include "fuzz_support.h"

using namespace lorvi;

namespace {

// The shipped catalog, which the EPSG file's lines refer to.
Catalog& shippedCatalog() {
  static Catalog catalog;
  return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useMessageFiles(LORVI_DATA_DIR "resource.h", LORVI_DATA_DIR "Lorvi.rc");
  loadGeodeticData(LORVI_DATA_DIR "DataANT.txt", shippedCatalog());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::textOf(data, size);
  {
    // The EPSG lines add to the codes only, which are emptied for the next input.
    Catalog& withEpsg = shippedCatalog();
    std::istringstream epsgStream{std::string(input)};
    readCatalogLines(epsgStream,
                     [&](const std::string& line) { return readEpsgLine(line, withEpsg); });
    withEpsg.epsgCodes.clear();
  }
  Catalog catalog;
  std::istringstream stream{std::string(input)};
  // The start-up loader adds to that only the report of an invalid line.
  if (!readGeodeticData(stream, catalog)) return 0;

  const std::string path = fuzz::writeScratch("DataANT.txt", input);
  Catalog loaded;
  // An invalid line gives the text of its report.
  if (const auto error = loadGeodeticData(path, loaded)) {
    if (error->text.empty()) std::abort();
  }
  return 0;
}
