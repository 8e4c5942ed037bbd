// Entry of the WebAssembly build: the program's main, which the JavaScript
// API calls through callMain once per module instance, and the catalog as
// JSON for the page.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "app/program_entry.h"
#include "web/catalog_json.h"

namespace {
// The initialisation file of the embedded program directory (/lorvi).
constexpr const char* kInitFile = "LorviANT.ini";
// The umask of a usual session. The WebAssembly C library starts with one
// that takes every permission away, which would leave a new output file
// unreadable, even to the page that collects it.
constexpr mode_t kSessionUmask = 022;
}  // namespace

int main(int argc, char** argv) {
  umask(kSessionUmask);
  return lorvi::runProgram(argc, argv);
}

// Prints the catalog of the program directory as JSON on standard output;
// returns the program's status (0 when the catalog could be printed).
extern "C" EMSCRIPTEN_KEEPALIVE int lorviCatalog(void) { return lorvi::printCatalogJson(kInitFile); }
