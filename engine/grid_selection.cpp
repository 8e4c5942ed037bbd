#include "engine/grid_selection.h"

#include <algorithm>

#include "engine/file_layouts.h"
#include "engine/point_conversion.h"
#include "engine/point_status.h"
#include "text/current_directory.h"

namespace lorvi {

namespace {

int codeOf(const CReg* system) { return system != nullptr ? system->code : 0; }

// Makes an installed grid readable: its values are loaded (the message of a
// grid that cannot be opened is not shown; the grid then stays not ready).
void openInstalled(const EngineContext& context, CGrille& grid, const GridCandidates& candidates) {
  candidates.announceOpening();
  const auto lock = context.lockGridOpening();
  enterDirectory(context.programDirectory);
  grid.open(context.gridOpeningMode, context.gridLoading);
  grid.extentToZone();
}

// Keeps the installed grid when it is the best candidate (it is then ready)
// and otherwise installs the candidate, with its extent in the systems
// chosen by the selection, for the engine to open. True when it changed.
// The extent, made by `extentOf`, is built only when the grid changes.
template <class Grid, class ExtentOf>
bool install(Grid& installed, const Grid& best, ExtentOf extentOf) {
  if (best.NAME == installed.NAME) {
    installed.dataReady = true;
    return false;
  }
  installed.release();
  installed = best;
  installed.zone = extentOf();
  installed.dataReady = false;
  return true;
}

void setCornerSystems(CZone& zone, const CSysCoor& sys) {
  zone.lowerCorner.sys = sys;
  zone.upperCorner.sys = sys;
}

}  // namespace

const CCoor* GridCandidates::placeTowards(TransformationChoices& choices, const CCoor& source,
                                          const CReg* target, int kind) {
  cartesian_.assignPosition(source);
  choices.toCartesian(cartesian_);
  return choices.placedTowards(cartesian_, target, kind);
}

void GridCandidates::announceOpening() const {
  if (beforeOpening) beforeOpening();
}

template <class Grid>
const Grid& GridCandidates::header(const EngineContext& context,
                                   std::map<std::string, Grid>& headers,
                                   std::vector<const Grid*>& byEntry, size_t entry,
                                   const std::string& fileName) {
  if (entry < byEntry.size() && byEntry[entry] != nullptr) return *byEntry[entry];
  if (entry >= byEntry.size()) byEntry.resize(entry + 1, nullptr);
  auto found = headers.find(fileName);
  if (found == headers.end()) {
    announceOpening();
    const auto lock = context.lockGridOpening();
    enterDirectory(context.programDirectory);
    Grid candidate;
    candidate.NAME = fileName;
    candidate.open(grid::kOpenHeaderOnly, context.gridLoading);
    candidate.extentToZone();
    found = headers.emplace(fileName, std::move(candidate)).first;
  }
  byEntry[entry] = &found->second;  // map nodes do not move
  return found->second;
}

const CGrille1D& GridCandidates::geoidHeader(const EngineContext& context, size_t entry,
                                             const std::string& fileName) {
  return header(context, geoidHeaders_, geoidByEntry_, entry, fileName);
}

const CGrille3D& GridCandidates::shiftHeader(const EngineContext& context, size_t entry,
                                             const std::string& fileName) {
  return header(context, shiftHeaders_, shiftByEntry_, entry, fileName);
}

const std::vector<size_t>& GridCandidates::geoidEntries(const std::vector<GeoidGridEntry>& entries,
                                                        int vertical, int source, int result) {
  for (const GeoidEntries& known : geoidEntries_) {
    if (known.vertical == vertical && known.source == source && known.result == result) {
      return known.positions;
    }
  }
  GeoidEntries found{vertical, source, result, {}};
  for (size_t index = 0; index < entries.size(); ++index) {
    const GeoidGridEntry& entry = entries[index];
    const std::vector<int>& codes = entry.verticalCodes;
    if (std::find(codes.begin(), codes.end(), vertical) == codes.end()) continue;
    if (entry.systemCode != source && entry.systemCode != result) continue;
    found.positions.push_back(index);
  }
  geoidEntries_.push_back(std::move(found));
  return geoidEntries_.back().positions;
}

namespace {

// selectGeoidGrid without the status: the selection's own result.
int findGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                  CCoor& source, CCoor& result, GridCandidates& candidates) {
  const int verticalCode = source.sys.vertical != nullptr ? source.sys.vertical->code : 0;
  // -2: no vertical system or no vertical value.
  if (verticalCode == 0 || source.verticalType == CCoor::kNoVertical) return kNoVerticalForGrid;
  const int sourceCode = codeOf(source.sys.system);
  const int resultCode = codeOf(result.sys.system);
  int found = kNoGridListed;
  const CGrille1D* best = nullptr;
  const GeoidGridEntry* bestEntry = nullptr;
  // The point moved towards the result's system, made once for the grids
  // given in that system.
  const CCoor* moved = nullptr;
  const std::vector<GeoidGridEntry>& entries = choices.catalog().geoidGridEntries;
  for (size_t index : candidates.geoidEntries(entries, verticalCode, sourceCode, resultCode)) {
    const GeoidGridEntry& entry = entries[index];
    found = std::max(found, static_cast<int>(kNoGridCovers));
    const CGrille1D& candidate = candidates.geoidHeader(context, index, entry.fileName);
    // A grid given in the result's system is entered at the point moved
    // towards that system.
    const bool inResultSystem = entry.systemCode == resultCode && entry.systemCode != sourceCode;
    if (inResultSystem && moved == nullptr) {
      moved = candidates.placeTowards(choices, source, result.sys.system, transfoType);
      if (moved == nullptr) return kNoTransformation;
    }
    // The containment test compares angles only: the extent's systems,
    // set below for the installed grid, do not enter it.
    if (candidate.covers(inResultSystem ? *moved : source)) {
      found = kGridCovers;
      // The finest grid in latitude wins; the first of equal ones stays.
      if (best == nullptr || best->Y_INC > candidate.Y_INC || best->Y_INC == 0) {
        best = &candidate;
        bestEntry = &entry;
      }
    }
  }
  if (found == kGridCovers) {
    // The extent of a geoid grid is given in the entry's system.
    const auto extentOf = [&] {
      CZone extent = best->zone;
      const CReg* gridSystem = findByCode(choices.catalog().geodeticSystems, bestEntry->systemCode);
      extent.code = codeOf(gridSystem);
      extent.lowerCorner.sys.system = gridSystem;
      extent.upperCorner.sys.system = gridSystem;
      return extent;
    };
    if (install(context.geoidGrid, *best, extentOf)) enterDirectory(context.programDirectory);
  } else {
    context.geoidGrid.dataReady = false;
    if (found == kNoGridCovers) {
      source.geoidPrecision = kOutsideGeoidGrids;
      result.geoidPrecision = kOutsideGeoidGrids;
    }
  }
  return found;
}

}  // namespace

int selectGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                    CCoor& source, CCoor& result, std::string& status, GridCandidates& candidates) {
  const int found = findGeoidGrid(choices, context, transfoType, source, result, candidates);
  if (found != kNoTransformation) status = status::kOk;
  return found;
}

int selectGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                    CCoor& source, CCoor& result, std::string& status) {
  GridCandidates candidates;
  return selectGeoidGrid(choices, context, transfoType, source, result, status, candidates);
}

int selectShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                    const CSysCoor& target, GridCandidates& candidates) {
  const int sourceCode = codeOf(source.sys.system);
  const int targetCode = codeOf(target.system);
  if (sourceCode == targetCode) {
    context.shiftGrid.dataReady = true;
    return kGridCovers;
  }
  int found = kNoGridCovers;
  const CGrille3D* best = nullptr;
  bool bestLeadsToTarget = false;
  // The point placed towards the target system, made once for the grids
  // that lead there.
  const CCoor* placed = nullptr;
  const std::vector<ShiftGridEntry>& entries = choices.catalog().shiftGridEntries;
  for (size_t index = 0; index < entries.size(); ++index) {
    const ShiftGridEntry& entry = entries[index];
    const bool ownDirection = entry.systemCodeA == sourceCode && entry.systemCodeB == targetCode;
    const bool reverse = entry.systemCodeB == sourceCode && entry.systemCodeA == targetCode;
    if (!ownDirection && !reverse) continue;
    const CGrille3D& candidate = candidates.shiftHeader(context, index, entry.fileName);
    if (ownDirection && placed == nullptr) {
      placed = candidates.placeTowards(choices, source, target.system, CTsg::kThreeParameters);
      if (placed == nullptr) return kNoTransformation;
    }
    // The containment test compares angles only: the extent's systems,
    // set below for the installed grid, do not enter it.
    if (candidate.covers(ownDirection ? *placed : source)) {
      found = kGridCovers;
      if (best == nullptr || best->Y_INC > candidate.Y_INC || best->X_INC > candidate.X_INC ||
          best->Y_INC == 0 || best->X_INC == 0) {
        best = &candidate;
        bestLeadsToTarget = ownDirection;
      }
    }
  }
  if (found == kGridCovers) {
    // The corners carry the system that the grid leads to.
    install(context.shiftGrid, *best, [&] {
      CZone extent = best->zone;
      setCornerSystems(extent, bestLeadsToTarget ? target : source.sys);
      return extent;
    });
  }
  return found;
}

int selectShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                    const CSysCoor& target) {
  GridCandidates candidates;
  return selectShiftGrid(choices, context, source, target, candidates);
}

bool installShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                      const CSysCoor& target, GridCandidates& candidates) {
  int selection = selectShiftGrid(choices, context, source, target, candidates);
  if (selection == 0) return false;
  if (!context.shiftGrid.dataReady) {
    context.shiftGrid.release();
    openInstalled(context, context.shiftGrid, candidates);
  }
  return true;
}

int installGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                     CCoor& source, CCoor& result, std::string& status,
                     const std::string& initialStatus, GridCandidates& candidates) {
  const int selection = findGeoidGrid(choices, context, transfoType, source, result, candidates);
  // Only a status that still holds the initial text settles as "OK".
  if (selection != kNoTransformation && status == initialStatus) status = status::kOk;
  if (selection > 0 && !context.geoidGrid.dataReady) {
    openInstalled(context, context.geoidGrid, candidates);
  }
  return selection;
}

}  // namespace lorvi
