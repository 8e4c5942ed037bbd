// The command line: an input is the list of arguments, separated by NUL
// bytes, parsed as the program parses them and checked against the shipped
// catalog.
#include <fstream>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "text/message_resources.h"
#include "fuzz_support.h"

using namespace lorvi;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CLorviApp& app = theApp();
  useMessageFiles(LORVI_DATA_DIR "resource.h", LORVI_DATA_DIR "Lorvi.rc");
  std::ifstream data(LORVI_DATA_DIR "DataANT.txt", std::ios::binary);
  if (readGeodeticData(data, app.catalog)) std::abort();  // the shipped file is valid
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::textOf(data, size);
  CLorviApp& app = theApp();
  app.arguments.assign(1, "Lorvi");
  while (!input.empty()) {
    const size_t end = std::min(input.find('\0'), input.size());
    app.arguments.emplace_back(input.substr(0, end));
    input.remove_prefix(std::min(end + 1, input.size()));
  }
  try {
    CLorviCommandLine record;
    if (app.parseArguments(record)) {
      record.deriveVerticalType();
      std::string message;
      record.check(message, app.catalog);
    }
  } catch (const fuzz::ProcessEnded&) {
    // a message text missing: cannot happen with the shipped resources
  }
  return 0;
}
