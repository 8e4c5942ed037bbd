// Temporary definitions of operations that other parts of the program
// provide; removed when those parts are merged. No test relies on them.
#include "app/lorvi_app.h"

namespace lorvi {

bool CLorviApp::runTransformation(CLorviCommandLine, std::string&) { return true; }

}  // namespace lorvi
