#include "engine/grid_selection.h"

#include <algorithm>

#include "app/lorvi_app.h"
#include "engine/file_layouts.h"
#include "engine/point_conversion.h"
#include "engine/point_status.h"

namespace lorvi {

namespace {

int codeOf(const CReg* system) { return system != nullptr ? system->code : 0; }

// Makes an installed grid readable: its values are loaded (the message of a
// grid that cannot be opened is not shown; the grid then stays not ready).
void openInstalled(CLorviApp& app, CGrille& grid, const GridCandidates& candidates) {
  candidates.announceOpening();
  grid.open(app.gridOpeningMode, app.gridLoading);
  grid.extentToZone();
}

// Keeps the installed grid when it is the best candidate (it is then ready)
// and otherwise installs the candidate, with its extent in the systems
// chosen by the selection, for the engine to open. True when it changed.
template <class Grid>
bool install(Grid& installed, const Grid& best, const CZone& extent) {
  if (best.NAME == installed.NAME) {
    installed.dataReady = true;
    return false;
  }
  installed.release();
  installed = best;
  installed.zone = extent;
  installed.dataReady = false;
  return true;
}

void setCornerSystems(CZone& zone, const CSysCoor& sys) {
  zone.lowerCorner.sys = sys;
  zone.upperCorner.sys = sys;
}

}  // namespace

void GridCandidates::announceOpening() const {
  if (beforeOpening) beforeOpening();
}

template <class Grid>
const Grid& GridCandidates::header(std::map<std::string, Grid>& headers,
                                   const std::string& fileName) {
  auto found = headers.find(fileName);
  if (found != headers.end()) return found->second;
  announceOpening();
  const CLorviApp& app = theApp();
  enterDirectory(app.programDirectory);
  Grid candidate;
  candidate.NAME = fileName;
  candidate.open(grid::kOpenHeaderOnly, app.gridLoading);
  candidate.extentToZone();
  return headers.emplace(fileName, std::move(candidate)).first->second;
}

const CGrille1D& GridCandidates::geoidHeader(const std::string& fileName) {
  return header(geoidHeaders_, fileName);
}

const CGrille3D& GridCandidates::shiftHeader(const std::string& fileName) {
  return header(shiftHeaders_, fileName);
}

int selectGeoidGrid(int transfoType, CCoor& source, CCoor& result, CZone& zone, std::string& status,
                    GridCandidates& candidates) {
  CLorviApp& app = theApp();
  const Catalog& catalog = app.catalog;
  const int verticalCode = source.sys.vertical != nullptr ? source.sys.vertical->code : 0;
  if (verticalCode == 0 || source.verticalType == CCoor::kNoVertical) {
    status = status::kOk;
    return -2;
  }
  const int sourceCode = codeOf(source.sys.system);
  const int resultCode = codeOf(result.sys.system);
  int found = -1;
  const CGrille1D* best = nullptr;
  CZone bestZone;
  for (const GeoidGridEntry& entry : catalog.geoidGridEntries) {
    const std::vector<int>& codes = entry.verticalCodes;
    if (std::find(codes.begin(), codes.end(), verticalCode) == codes.end()) continue;
    if (entry.systemCode != sourceCode && entry.systemCode != resultCode) continue;
    found = std::max(found, 0);
    const CGrille1D& candidate = candidates.geoidHeader(entry.fileName);
    zone = candidate.zone;
    // The extent of a geoid grid is given in the entry's system.
    CZone extent = candidate.zone;
    const CReg* gridSystem = findByCode(catalog.geodeticSystems, entry.systemCode);
    extent.code = codeOf(gridSystem);
    extent.lowerCorner.sys.system = gridSystem;
    extent.upperCorner.sys.system = gridSystem;
    // A grid given in the result's system is entered at the point moved
    // towards that system.
    CCoor work = source;
    if (entry.systemCode == resultCode && entry.systemCode != sourceCode) {
      work.toCartesian();
      if (!placeTowards(work, result.sys.system, transfoType)) return kNoTransformation;
    }
    if (work.type != CCoor::kGeographic) work.toGeographic();
    if (work.unit != extent.upperCorner.unit) work.setUnit(extent.upperCorner.unit);
    if (extent.contains(work)) {
      found = 1;
      // The finest grid in latitude wins; the first of equal ones stays.
      if (best == nullptr || best->Y_INC > candidate.Y_INC || best->Y_INC == 0) {
        best = &candidate;
        bestZone = extent;
      }
    }
  }
  if (found == 1) {
    if (install(app.geoidGrid, *best, bestZone)) enterDirectory(app.programDirectory);
  } else {
    app.geoidGrid.dataReady = false;
    if (found == 0) {
      source.geoidPrecision = kOutsideGeoidGrids;
      result.geoidPrecision = kOutsideGeoidGrids;
    }
  }
  status = status::kOk;
  return found;
}

int selectGeoidGrid(int transfoType, CCoor& source, CCoor& result, CZone& zone,
                    std::string& status) {
  GridCandidates candidates;
  return selectGeoidGrid(transfoType, source, result, zone, status, candidates);
}

int selectShiftGrid(CCoor source, CSysCoor target, CZone& zone, GridCandidates& candidates) {
  CLorviApp& app = theApp();
  const int sourceCode = codeOf(source.sys.system);
  const int targetCode = codeOf(target.system);
  if (sourceCode == targetCode) {
    app.shiftGrid.dataReady = true;
    return 1;
  }
  int found = 0;
  const CGrille3D* best = nullptr;
  CZone bestZone;
  for (const ShiftGridEntry& entry : app.catalog.shiftGridEntries) {
    const bool ownDirection = entry.systemCodeA == sourceCode && entry.systemCodeB == targetCode;
    const bool reverse = entry.systemCodeB == sourceCode && entry.systemCodeA == targetCode;
    if (!ownDirection && !reverse) continue;
    const CGrille3D& candidate = candidates.shiftHeader(entry.fileName);
    zone = candidate.zone;
    CZone extent = candidate.zone;
    CCoor work = source;
    // The corners carry the system that the grid leads to.
    if (ownDirection) {
      setCornerSystems(extent, target);
      work.toCartesian();
      if (!placeTowards(work, target.system, CTsg::kThreeParameters)) return kNoTransformation;
    } else {
      setCornerSystems(extent, source.sys);
    }
    if (extent.contains(work)) {
      found = 1;
      if (best == nullptr || best->Y_INC > candidate.Y_INC || best->X_INC > candidate.X_INC ||
          best->Y_INC == 0 || best->X_INC == 0) {
        best = &candidate;
        bestZone = extent;
      }
    }
  }
  if (found == 1) install(app.shiftGrid, *best, bestZone);
  return found;
}

int selectShiftGrid(CCoor source, CSysCoor target, CZone& zone) {
  GridCandidates candidates;
  return selectShiftGrid(std::move(source), std::move(target), zone, candidates);
}

bool installShiftGrid(CLorviApp& app, const CCoor& source, const CSysCoor& target, CZone& zone,
                      GridCandidates& candidates) {
  int selection = selectShiftGrid(source, target, zone, candidates);
  if (selection == 0) return false;
  if (!app.shiftGrid.dataReady) {
    enterDirectory(app.programDirectory);
    app.shiftGrid.release();
    openInstalled(app, app.shiftGrid, candidates);
  }
  return true;
}

int installGeoidGrid(CLorviApp& app, int transfoType, CCoor& source, CCoor& result, CZone& zone,
                     std::string& status, const std::string& initialStatus,
                     GridCandidates& candidates) {
  std::string settled = status;
  int selection = selectGeoidGrid(transfoType, source, result, zone, settled, candidates);
  if (status == initialStatus) status = settled;
  if (selection > 0 && !app.geoidGrid.dataReady) openInstalled(app, app.geoidGrid, candidates);
  return selection;
}

}  // namespace lorvi
