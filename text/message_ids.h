// Identifiers of the message texts read from "resource.h" and "Lorvi.rc".
// No user-facing text of these roles is built into the program.
#pragma once

#include <vector>

namespace lorvi::msg {

// Command line and its checks.
constexpr int kInputUnitNotAllowed = 2012;
constexpr int kOutputUnitNotAllowed = 2013;
constexpr int kLayoutFirst = 2016;  // 2016-2029: the fourteen layout texts
constexpr int kLayoutLast = 2029;
constexpr int kMeridianUnknown = 2177;
constexpr int kProjectionUnknown = 2180;
constexpr int kInputCoordTypeOutOfRange = 2197;
constexpr int kOutputCoordTypeOutOfRange = 2198;
constexpr int kFormatDoesNotMatchType = 2199;
constexpr int kCartesianWith2dInput = 2202;
constexpr int kCartesianWith2dOutput = 2203;
constexpr int kHeightsWith2dSystem = 2210;
constexpr int kModeOrTypeOutOfRange = 2211;
constexpr int kInputSystemUnknown = 2212;  // also leads the missing-transformation report
constexpr int kOutputSystemUnknown = 2213;
constexpr int kVerticalSystemUnknown = 2214;
constexpr int kInputFileMissing = 2216;
constexpr int kOutputFileMissing = 2217;
constexpr int kParametersAccepted = 2218;
constexpr int kOptionUnknown = 2219;
constexpr int kInputCoordTypeNotAllowed = 2220;
constexpr int kOutputCoordTypeNotAllowed = 2221;
constexpr int kInvalidNumber = 2222;
constexpr int kHelpHint = 2380;         // ends the line of a refused command line
constexpr int kInitFileMissing = 2381;  // options given, but no -init
constexpr int kIniFileNotFound = 2384;  // "%s": the initialisation file
constexpr int kIniSectionNotFound = 2385;  // "%s": the section, then the file
constexpr int kIniKeyNotFound = 2386;      // "%s": the key, then the file

// Names of the angle units in file headers and convergence titles: 2390-2398,
// in the order of the units' table (engine/file_layouts.cpp).
constexpr int kAngleUnitNameFirst = 2390;
constexpr int kAngleUnitNameLast = 2398;

// Names of the coordinate types in file headers and the browser page's
// catalog: 2487-2489 for -typcoor's 1 (cartesian), 2 (geographic) and 3
// (projected). Names of the transformation types in file headers and the
// missing-transformation report: 2490-2491 for -type's 1 (standard) and 2
// (grid). The tables of text/vocabulary.cpp keep them.
constexpr int kCoordinateTypeNameFirst = 2487;
constexpr int kCoordinateTypeNameLast = 2489;
constexpr int kTransformationTypeNameFirst = 2490;
constexpr int kTransformationTypeNameLast = 2491;

// Initialisation file: section and key names.
constexpr int kDataFileSection = 2064;
constexpr int kDataFileKey = 2065;
constexpr int kProductSection = 2080;
constexpr int kProductKey = 2081;
constexpr int kIniExamplesSection = 2096;
constexpr int kIniExamplesKey = 2097;
constexpr int kIniGridsSection = 2112;
constexpr int kIniGridsKey = 2113;
constexpr int kIniHelpSection = 2128;
constexpr int kIniHelpKey = 2129;
constexpr int kNoticeKey = 2190;  // in the help section
constexpr int kVerboseBanner = 2192;

// Geodetic data file.
constexpr int kDataFileOpening = 2230;  // fetched, not printed
constexpr int kDataFileNotOpened = 2250;
constexpr int kDataFileFormatError = 2254;
constexpr int kDataFileLineLabel = 2255;

// Transformation engine.
constexpr int kInitialPointStatus = 2231;
constexpr int kNoGeoidGrid = 2232;  // altitude and height not converted into one another
constexpr int kNoShiftGrid = 2233;
constexpr int kInputOutsideProjectionZone = 2234;
constexpr int kInputOutsideSystemZone = 2235;
constexpr int kOutputOutsideProjectionZone = 2236;
constexpr int kOutputOutsideSystemZone = 2237;
constexpr int kSummaryTitle = 2238;
constexpr int kSummaryConverted = 2239;
constexpr int kSummaryFlagged = 2240;
constexpr int kNotConvertedCount = 2382;  // "n <text> total": points with an error line
constexpr int kNotConvertedLines = 2383;  // before the input line numbers of the first ones
constexpr int kOutsideProjectionDomain = 2241;  // conversion status 300
constexpr int kNoTransformation = 2242;         // conversion status 600
constexpr int kInvalidThreadCount = 2243;      // LORVI_THREADS is no count
constexpr int kNoScale = 2244;  // convergence and linear alteration without a finite value
constexpr int kCoordinateMissing = 2340;        // point mode: a coordinate option left out
constexpr int kAltitudeWithoutVertical = 2341;  // altitudes asked for heights, no vertical system
constexpr int kHeightWithoutVertical = 2342;    // heights asked for altitudes, no vertical system
constexpr int kHeightMissing = 2343;            // point mode: -alt 1 without -he
constexpr int kAltitudeMissing = 2344;          // point mode: -alt 2 without -H
constexpr int kVerticalContradicted = 2345;     // point mode: -he with -alt 2, -H with -alt 1
constexpr int kVerticalTwice = 2346;            // point mode: -he and -H without -alt
constexpr int kVerticalWithoutAlt = 2347;       // point mode: -he or -H without -alt (a warning)
constexpr int kLayoutCodeUnknown = 2348;        // a -f1/-f2 code outside its coordinate type's table
constexpr int kTransformationTypeMissing = 2349; // conversion options without -type
constexpr int kSexagesimalOutOfRange = 2350;    // packed angle with 60 minutes or seconds or more
constexpr int kCoordTypeMissing = 2351;         // -typcoor1 or -typcoor2 left out
constexpr int kGeographicCodesMissing = 2352;   // geographic type without its unit or meridian
constexpr int kProjectionCodeMissing = 2353;    // projected type without its projection
constexpr int kVerticalTypeOutOfRange = 2354;   // -alt's vertical type other than 1 or 2
constexpr int kEpsgUnknown = 2400;              // an EPSG code that names no catalog system
constexpr int kEpsgAmbiguous = 2401;            // an EPSG code of several catalog systems
constexpr int kEpsgContradicted = 2402;         // a projected EPSG code against -typcoor
constexpr int kEpsgFileKey = 2403;              // key of the EPSG file (data file section)
constexpr int kFileNotOpened = 2251;
constexpr int kSameInputAndOutput = 2252;
// Input/output failures of file mode and of the console.
constexpr int kWriteFailed = 2300;             // followed by the file name and the reason
constexpr int kReadFailed = 2301;              // followed by the file name and the reason
constexpr int kWorkingDirectoryUnknown = 2302; // followed by the relative name refused
constexpr int kStandardOutputFailed = 2303;    // followed by the reason
constexpr int kOutOfMemory = 2304;             // followed by what needed the memory
constexpr int kOutputHasOtherNames = 2305;     // followed by the output file's name
constexpr int kCacheDirectoryDistrusted = 2306;  // followed by the directory
constexpr int kInternalError = 2307;           // followed by what the library said
constexpr int kOutOfMemoryForRun = 2308;       // what needs memory when no grid does
constexpr int kSunday = 2260;  // 2260-2266: Sunday to Saturday

// Lines of the input file that hold no point, and the lines of the output
// file and of the console that tell a point's outcome.
constexpr int kEndMarker = 2360;              // "* <marker> <date>", the last line
constexpr int kBadPointLine = 2361;
constexpr int kUnknownLayout = 2362;
constexpr int kHeightMissingFromLine = 2363;  // the third value of a height layout
constexpr int kSexagesimalInLine = 2364;      // a packed angle with 60 minutes or seconds
constexpr int kAltitudeMissingFromLine = 2365;
constexpr int kWarningLineStart = 2366;       // before a warning, the values follow
constexpr int kErrorLineStart = 2367;         // before the failure of a point not converted
constexpr int kConsoleWarning = 2368;         // point mode: before each warning
constexpr int kGridValuesUnreadable = 2369;   // "<2369> <grid> <2370>"
constexpr int kGridValuesUnreadableEnd = 2370;

// Report header of output files.
constexpr int kHeaderTransformationBefore = 3001;
constexpr int kHeaderSystem = 3002;
constexpr int kHeaderCoordinateType = 3003;
constexpr int kHeaderEllipsoid = 3004;
constexpr int kHeaderProjection = 3005;
constexpr int kHeaderVerticalSystem = 3006;
constexpr int kHeaderMeridian = 3007;
constexpr int kHeaderUnit = 3008;
constexpr int kHeaderTransformationAfter = 3009;

// Every message the program may show or read: it does not start without
// them, so that no run stops half-way for want of a text.
inline std::vector<int> programMessages() {
  std::vector<int> ids = {
      kInputUnitNotAllowed, kOutputUnitNotAllowed, kMeridianUnknown, kProjectionUnknown,
      kInputCoordTypeOutOfRange, kOutputCoordTypeOutOfRange, kFormatDoesNotMatchType,
      kCartesianWith2dInput, kCartesianWith2dOutput, kHeightsWith2dSystem, kModeOrTypeOutOfRange,
      kInputSystemUnknown, kOutputSystemUnknown, kVerticalSystemUnknown, kInputFileMissing,
      kOutputFileMissing, kParametersAccepted, kOptionUnknown, kInputCoordTypeNotAllowed,
      kOutputCoordTypeNotAllowed, kInvalidNumber, kHelpHint, kInitFileMissing, kIniFileNotFound,
      kIniSectionNotFound, kIniKeyNotFound, kDataFileSection,
      kDataFileKey, kProductSection, kProductKey, kIniExamplesSection, kIniExamplesKey,
      kIniGridsSection, kIniGridsKey, kIniHelpSection, kIniHelpKey, kNoticeKey, kVerboseBanner,
      kDataFileOpening, kDataFileNotOpened, kDataFileFormatError, kDataFileLineLabel,
      kInitialPointStatus, kNoGeoidGrid, kNoShiftGrid, kInputOutsideProjectionZone,
      kInputOutsideSystemZone, kOutputOutsideProjectionZone, kOutputOutsideSystemZone,
      kSummaryTitle, kSummaryConverted, kSummaryFlagged, kNotConvertedCount, kNotConvertedLines,
      kOutsideProjectionDomain, kNoTransformation, kInvalidThreadCount, kNoScale,
      kCoordinateMissing, kAltitudeWithoutVertical, kHeightWithoutVertical, kHeightMissing,
      kAltitudeMissing, kVerticalContradicted, kVerticalTwice, kVerticalWithoutAlt,
      kLayoutCodeUnknown, kTransformationTypeMissing, kSexagesimalOutOfRange, kCoordTypeMissing,
      kGeographicCodesMissing, kProjectionCodeMissing, kEpsgUnknown, kEpsgAmbiguous,
      kEpsgContradicted, kEpsgFileKey, kFileNotOpened, kSameInputAndOutput, kWriteFailed,
      kReadFailed, kWorkingDirectoryUnknown, kStandardOutputFailed, kOutOfMemory,
      kOutputHasOtherNames, kCacheDirectoryDistrusted, kInternalError, kOutOfMemoryForRun,
      kEndMarker, kBadPointLine, kUnknownLayout, kHeightMissingFromLine, kSexagesimalInLine,
      kAltitudeMissingFromLine, kWarningLineStart, kErrorLineStart, kConsoleWarning,
      kGridValuesUnreadable, kGridValuesUnreadableEnd, kHeaderTransformationBefore,
      kHeaderSystem, kHeaderCoordinateType, kHeaderEllipsoid, kHeaderProjection,
      kHeaderVerticalSystem, kHeaderMeridian, kHeaderUnit, kHeaderTransformationAfter,
      kVerticalTypeOutOfRange};
  for (int id = kLayoutFirst; id <= kLayoutLast; ++id) ids.push_back(id);
  for (int day = 0; day < 7; ++day) ids.push_back(kSunday + day);
  for (int id = kAngleUnitNameFirst; id <= kAngleUnitNameLast; ++id) ids.push_back(id);
  for (int id = kCoordinateTypeNameFirst; id <= kCoordinateTypeNameLast; ++id) ids.push_back(id);
  for (int id = kTransformationTypeNameFirst; id <= kTransformationTypeNameLast; ++id) {
    ids.push_back(id);
  }
  return ids;
}

}  // namespace lorvi::msg
