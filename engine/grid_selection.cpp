#include "engine/grid_selection.h"

#include <algorithm>
#include <map>

#include "engine/geographic_shift.h"
#include "geodesy/angle_units.h"
#include "catalog/coordinate.h"
#include "text/message_ids.h"

namespace lorvi {

namespace {

// Opens the grid `fileName` for values; the message of a grid that cannot
// be used, empty when it is ready. A grid that opens without error but
// holds no values would read as zeros: it is refused too.
std::string openForValues(CGrille& grid, const std::string& programDirectory,
                          const std::string& fileName, bool gridLoading,
                          const MessageTable& messages, const grid::Notices& notices) {
  grid.directory = programDirectory;
  grid.NAME = fileName;
  std::string message = grid.open(grid::kOpenForValues, gridLoading, notices);
  if (message.empty() && !grid.holdsValues()) {
    message = messages.text(msg::kGridValuesUnreadable) + " " + fileName + " " +
              messages.text(msg::kGridValuesUnreadableEnd);
  }
  if (message.empty()) grid.extentToZone();
  return message;
}

// True when `later`, listed after `earlier`, takes its place for a point that
// both cover: `earlier` has a larger latitude step (with `bothSteps`, or a
// larger longitude step) or no step at all.
bool laterIsFiner(const CGrille& earlier, const CGrille& later, bool bothSteps) {
  if (earlier.Y_INC > later.Y_INC || earlier.Y_INC == 0) return true;
  return bothSteps && (earlier.X_INC > later.X_INC || earlier.X_INC == 0);
}

}  // namespace

bool gridCovers(const CGrille& grid, double longitude, double latitude, AngleUnit unit) {
  // (The grid's own vocabulary of units is not that of angles.)
  const double inDegrees[3] = {convertAngle(longitude, unit, unit::kDegrees),
                               convertAngle(latitude, unit, unit::kDegrees), 0.0};
  return grid.covers(grid::kDegrees, inDegrees);
}

bool laterShiftGridIsFiner(const CGrille& earlier, const CGrille& later) {
  return laterIsFiner(earlier, later, true);
}

bool readsAtSourcePosition(const CGrille& grid) {
  const bool ownFormat = grid.GRID_TYPE == grid::kTvdText || grid.GRID_TYPE == grid::kTvdBinary;
  return holdsGeographicShifts(grid) || !ownFormat;
}

std::string RequestGrids::prepare(const Catalog& catalog, const std::string& programDirectory,
                                  bool gridLoading, const GridRequest& request,
                                  const MessageTable& messages, const grid::Notices& notices) {
  geoids_.clear();
  shifts_.clear();
  geoidAsked_ = request.verticalSystem != 0 && request.verticalType != VerticalType::kNone;
  // A file named by several entries (one per system) is opened once.
  std::map<std::string, std::shared_ptr<const CGrille>> opened;
  std::string failure;
  const auto grid = [&](const std::string& fileName) -> std::shared_ptr<const CGrille> {
    const auto known = opened.find(fileName);
    if (known != opened.end()) return known->second;
    auto fresh = std::make_shared<CGrille>();
    failure = openForValues(*fresh, programDirectory, fileName, gridLoading, messages, notices);
    if (!failure.empty()) return nullptr;
    return opened.emplace(fileName, std::move(fresh)).first->second;
  };
  if (geoidAsked_) {
    const std::vector<GeoidGridEntry>& entries = catalog.geoidGridEntries;
    for (size_t index = 0; index < entries.size(); ++index) {
      const GeoidGridEntry& entry = entries[index];
      const std::vector<int>& codes = entry.verticalCodes;
      if (std::find(codes.begin(), codes.end(), request.verticalSystem) == codes.end()) continue;
      if (entry.systemCode != request.sourceSystem && entry.systemCode != request.resultSystem) {
        continue;
      }
      PreparedGrid prepared{grid(entry.fileName),
                            findByCode(catalog.geodeticSystems, entry.systemCode), true, index};
      if (prepared.grid == nullptr) return failure;
      geoids_.push_back(std::move(prepared));
    }
  }
  if (request.shiftGrids && request.sourceSystem != request.resultSystem) {
    const std::vector<ShiftGridEntry>& entries = catalog.shiftGridEntries;
    for (size_t index = 0; index < entries.size(); ++index) {
      const ShiftGridEntry& entry = entries[index];
      const bool own = entry.systemCodeA == request.sourceSystem &&
                       entry.systemCodeB == request.resultSystem;
      const bool reverse = entry.systemCodeB == request.sourceSystem &&
                           entry.systemCodeA == request.resultSystem;
      if (!own && !reverse) continue;
      PreparedGrid prepared{grid(entry.fileName), nullptr, own, index};
      if (prepared.grid == nullptr) return failure;
      shifts_.push_back(std::move(prepared));
    }
  }
  return "";
}

const PreparedGrid* RequestGrids::geoidAt(const CReg* system, double longitude,
                                          double latitude) const {
  const PreparedGrid* best = nullptr;
  for (const PreparedGrid& candidate : geoids_) {
    if (candidate.system != system || system == nullptr) continue;
    if (!gridCovers(*candidate.grid, longitude, latitude, unit::kDegrees)) continue;
    if (best == nullptr || laterIsFiner(*best->grid, *candidate.grid, false)) best = &candidate;
  }
  return best;
}

bool RequestGrids::geoidPreferred(const PreparedGrid& a, const PreparedGrid& b) const {
  return a.order < b.order ? !laterIsFiner(*a.grid, *b.grid, false)
                           : laterIsFiner(*b.grid, *a.grid, false);
}

}  // namespace lorvi
