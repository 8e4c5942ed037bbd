// Entry of the WebAssembly build: the program's main, which the JavaScript
// API calls through callMain once per module instance, and the catalog as
// JSON for the page.
#include <emscripten/emscripten.h>

#include "app/program_entry.h"
#include "web/catalog_json.h"

namespace {
// The initialisation file of the embedded program directory (/lorvi).
constexpr const char* kInitFile = "LorviANT.ini";
}  // namespace

int main(int argc, char** argv) { return lorvi::runProgram(argc, argv); }

// Prints the catalog of the program directory as JSON on standard output;
// returns the program's status (0 when the catalog could be printed).
extern "C" EMSCRIPTEN_KEEPALIVE int lorviCatalog(void) { return lorvi::printCatalogJson(kInitFile); }
