// The messages of the grid layer and the helpers that several readers share.
// Texts are Windows-1252 bytes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/grid_codes.h"

namespace lorvi::grid {

// The messages of the grids, in the resource files (identifiers 2410 to
// 2486). A "%s" or "%d" in a text marks where a value goes (gridText).
namespace texts {
constexpr int kLayoutUnexpected = 2410;
constexpr int kXMinNotBelowXMax = 2411;
constexpr int kYMinNotBelowYMax = 2412;
constexpr int kExtentInvalid = 2413;
constexpr int kStepInvalid = 2414;
constexpr int kCountsInconsistent = 2415;
constexpr int kBoundsToAdjust = 2416;
constexpr int kValueTypeUnset = 2417;
constexpr int kBadValuesNumber = 2418;
constexpr int kInterpolationMethod = 2419;
constexpr int kSplineOrderTooSmall = 2420;
constexpr int kSplineOrderTooLarge = 2421;
constexpr int kBadInterpolationOrder = 2422;
constexpr int kHeaderEndsEarly = 2423;
constexpr int kUnknownGridType = 2424;
constexpr int kRealExpected = 2425;
constexpr int kBadNodeCounts = 2426;
constexpr int kGridChangedDuringRun = 2427;
constexpr int kSubGridCount = 2428;
constexpr int kUnknownParent = 2429;
constexpr int kParentCycle = 2430;
constexpr int kCannotReadFile = 2431;
constexpr int kGridNameUnset = 2432;
constexpr int kCannotOpenFile = 2433;
constexpr int kHeaderProblem = 2434;
constexpr int kSeeXmlHeader = 2435;
constexpr int kHeaderLineTooLong = 2436;
constexpr int kTooShortForHeader = 2437;
constexpr int kCannotReadAgain = 2438;
constexpr int kIncompleteGrid = 2439;
constexpr int kNoCacheAnywhere = 2440;
constexpr int kCacheCreation = 2441;
constexpr int kGridLoading = 2442;
constexpr int kTooShortForSubGrid = 2443;
constexpr int kIntegerExpected = 2444;
constexpr int kGeoidGridSystemUnknown = 2445;
constexpr int kFileNotFound = 2446;
constexpr int kFileNotLoaded = 2447;
constexpr int kCdataHint = 2448;
constexpr int kTagNotFound = 2449;
constexpr int kNotOrthogonal = 2450;
constexpr int kOrthMissing = 2451;
constexpr int kBadValueWidth = 2452;
constexpr int kNoDataMissing = 2453;
constexpr int kNotNtv2 = 2454;
constexpr int kGsTypeUnexpected = 2455;
constexpr int kFirstDataElement = 2456;
constexpr int kHeaderInconsistent = 2457;
constexpr int kRecordCountInconsistent = 2458;
constexpr int kTiffNoLongitudeBand = 2459;
constexpr int kTiffOffsetUnit = 2460;
constexpr int kTiffBandsUndescribed = 2461;
constexpr int kTiffValueUnit = 2462;
constexpr int kTiffGridType = 2463;
constexpr int kFileChanged = 2464;
constexpr int kTiffImageMismatch = 2465;
constexpr int kMagicUnexpected = 2466;
constexpr int kVersionUnexpected = 2467;
constexpr int kTiffUnreadable = 2468;
constexpr int kTiffImageCount = 2469;
constexpr int kTiffImageUnreadable = 2470;
constexpr int kTiffImageDimensions = 2471;
constexpr int kTiffNoGeoreference = 2472;
constexpr int kTiffSampleType = 2473;
constexpr int kTiffImageTooLarge = 2474;
// 2475-2486: the texts of the precision classes (precision_classes.cpp).
constexpr int kPrecisionFirst = 2475;
constexpr int kPrecisionLast = 2486;
constexpr int kFirst = kLayoutUnexpected;
constexpr int kLast = kPrecisionLast;
}  // namespace texts

// Every grid message, which the program requires at start with its own.
inline std::vector<int> gridMessages() {
  std::vector<int> ids;
  for (int id = texts::kFirst; id <= texts::kLast; ++id) ids.push_back(id);
  return ids;
}

// The text of grid message `id` from the resource files, each "%s" or "%d"
// replaced by the next of `values` in turn (messageWith: the values are
// never read as a format).
std::string gridText(int id, std::initializer_list<std::string_view> values = {});

// A grid file of several grids whose count or tree cannot be trusted.
inline std::string subGridCountMessage(const std::string& file, int declared) {
  return file + " :\n" + gridText(texts::kSubGridCount, {std::to_string(declared)});
}
inline std::string unknownParentMessage(const std::string& file, const std::string& grid,
                                        const std::string& parent) {
  return file + " :\n" + gridText(texts::kUnknownParent, {grid, parent});
}
inline std::string parentCycleMessage(const std::string& file) {
  return file + " :\n" + gridText(texts::kParentCycle);
}

// The refusal of a header whose counts of columns and lines are no counts.
inline std::string nodeCountsMessage(int columns, int lines) {
  return gridText(texts::kBadNodeCounts, {std::to_string(columns), std::to_string(lines)});
}

// A grid has one column and one line at least. Counts are checked before any
// arithmetic on them: a header may give any integer, down to INT_MIN.
inline bool areNodeCounts(int columns, int lines) { return columns >= 1 && lines >= 1; }

// The result of a header reader that stops with `text` as its message.
inline int refuseHeader(std::string& message, std::string text) {
  message = std::move(text);
  return kHeaderMessage;
}

// The same, the message naming the grid file `gridName` first, as every
// start-up grid problem does.
inline int refuseHeader(std::string& message, const std::string& gridName,
                        const std::string& text) {
  return refuseHeader(message, gridName + " :\n" + text);
}

}  // namespace lorvi::grid
