// Temporary definitions of operations that other parts of the program
// provide; removed when those parts are merged. No test relies on them.
#include "app/lorvi_app.h"

namespace lorvi {

bool CLorviApp::loadGeodeticData(std::string) { return true; }
bool CLorviApp::checkGeoidGrids() { return true; }
bool CLorviApp::checkShiftGrids() { return true; }
bool CLorviApp::runTransformation(CLorviCommandLine, std::string&) { return true; }

bool CTsg::findBetween(int, int, const std::vector<CTsg>&, const std::deque<CReg>&, bool&, int) {
  return false;
}
bool CodeList::contains(int) const { return false; }

}  // namespace lorvi
