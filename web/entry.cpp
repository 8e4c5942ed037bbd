// Entry of the WebAssembly build: the program's main, which the JavaScript
// API calls through callMain once per module instance, and the catalog as
// JSON for the page.
#include <emscripten/emscripten.h>

#include "app/program_entry.h"

#if __has_include("web/catalog_json.h")
#include "web/catalog_json.h"
#define LORVI_WEB_CATALOG 1
#endif

namespace {
// The initialisation file of the embedded program directory.
constexpr const char* kInitFile = "LorviANT.ini";
}  // namespace

int main(int argc, char** argv) { return lorvi::runProgram(argc, argv); }

// Prints the catalog of the program directory as JSON on standard output;
// returns the program's status (0 when the catalog could be loaded).
extern "C" EMSCRIPTEN_KEEPALIVE int lorviCatalog(void) {
#ifdef LORVI_WEB_CATALOG
  return lorvi::printCatalogJson(kInitFile);
#else
  (void)kInitFile;
  return 1;
#endif
}
