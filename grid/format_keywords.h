// The words that the grid file formats fix: record keys, header keywords,
// metadata names, tags and magic strings, one table per format. The readers
// and the writers take them from here, so that each word of a format is
// spelt once. They are no messages: they are what the files hold, the same
// in every language, and never come from the resource files.
#pragma once

#include <cstddef>
#include <string_view>

namespace lorvi::grid::keywords {

// NTv2 (".gsb" binary, ".gsa" text): the keys of the header records. The
// binary form pads a key with blanks to 8 characters; the readers compare
// keys without that padding.
namespace ntv2 {
constexpr std::string_view kOverviewRecords = "NUM_OREC";  // first record of every NTv2 file
constexpr std::string_view kSubGridRecords = "NUM_SREC";
constexpr std::string_view kSubGridCount = "NUM_FILE";
constexpr std::string_view kVersion = "VERSION";
constexpr std::string_view kShiftUnit = "GS_TYPE";
constexpr std::string_view kSystemFrom = "SYSTEM_F";
constexpr std::string_view kSystemTo = "SYSTEM_T";
constexpr std::string_view kMajorFrom = "MAJOR_F";
constexpr std::string_view kMinorFrom = "MINOR_F";
constexpr std::string_view kMajorTo = "MAJOR_T";
constexpr std::string_view kMinorTo = "MINOR_T";
constexpr std::string_view kSubGridName = "SUB_NAME";
constexpr std::string_view kParent = "PARENT";
constexpr std::string_view kCreated = "CREATED";
constexpr std::string_view kUpdated = "UPDATED";
constexpr std::string_view kNodeCount = "GS_COUNT";
constexpr std::string_view kSouthLatitude = "S_LAT";
constexpr std::string_view kNorthLatitude = "N_LAT";
constexpr std::string_view kEastLongitude = "E_LONG";  // longitudes are west-positive
constexpr std::string_view kWestLongitude = "W_LONG";
constexpr std::string_view kLatitudeStep = "LAT_INC";
constexpr std::string_view kLongitudeStep = "LONG_INC";
// Values: the only unit of GS_TYPE read, and the parent of a top-level
// sub-grid.
constexpr std::string_view kSeconds = "SECONDS";
constexpr std::string_view kNoParent = "NONE";
}  // namespace ntv2

// ESRI ASCII (".asc"): the header keywords, in lower case (the reader
// folds a keyword's case before comparing it).
namespace esri {
constexpr std::string_view kColumns = "ncols";
constexpr std::string_view kRows = "nrows";
constexpr std::string_view kCornerX = "xllcorner";
constexpr std::string_view kCornerY = "yllcorner";
constexpr std::string_view kCentreX = "xllcenter";
constexpr std::string_view kCentreY = "yllcenter";
constexpr std::string_view kCellSize = "cellsize";
constexpr std::string_view kCellWidth = "dx";
constexpr std::string_view kCellHeight = "dy";
constexpr std::string_view kNoData = "nodata_value";
}  // namespace esri

// ".dis" grids: the first word of the header, and the unit word that makes
// the node coordinates metres.
namespace dis {
constexpr std::string_view kOrthogonal = "ORTH";
constexpr std::string_view kMetres = "METRES";
}  // namespace dis

// The binary form of text grids (".bin" and the binary caches): the magic
// that begins the file, with its terminating zero byte, and the tags of the
// optional blocks before the node records.
namespace tvd_binary {
constexpr char kMagic[5] = {'G', 'R', 'I', 'D', '\0'};
constexpr size_t kTagSize = 4;
constexpr char kUnknownMarkerTag[kTagSize] = {'U', 'N', 'K', '\0'};
constexpr char kInterpolationTag[kTagSize] = {'I', 'N', 'T', '\0'};
}  // namespace tvd_binary

// Geodetic TIFF: the names of GDAL's metadata document and the values
// that describe a grid's bands.
namespace geotiff {
// libtiff's names of the GeoTIFF and GDAL tags the reader registers.
constexpr const char* kPixelScaleTag = "ModelPixelScaleTag";
constexpr const char* kTiepointTag = "ModelTiepointTag";
constexpr const char* kGeoKeysTag = "GeoKeyDirectoryTag";
constexpr const char* kGdalMetadata = "GDALMetadata";  // also the root of its document
constexpr const char* kGdalNoData = "GDALNoData";
// The metadata document's items and their attributes.
constexpr const char* kItem = "Item";
constexpr const char* kItemName = "name";
constexpr const char* kItemSample = "sample";
// Item names.
constexpr std::string_view kType = "TYPE";
constexpr std::string_view kGridName = "grid_name";
constexpr std::string_view kParentGridName = "parent_grid_name";
constexpr std::string_view kDescription = "DESCRIPTION";
constexpr std::string_view kUnitType = "UNITTYPE";
constexpr std::string_view kPositiveValue = "positive_value";
constexpr std::string_view kScale = "SCALE";
constexpr std::string_view kOffset = "OFFSET";
// Values of TYPE, DESCRIPTION, UNITTYPE and positive_value.
constexpr std::string_view kHorizontalOffset = "HORIZONTAL_OFFSET";
constexpr std::string_view kGeoidModel = "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL";
constexpr std::string_view kLatitudeOffset = "latitude_offset";
constexpr std::string_view kLongitudeOffset = "longitude_offset";
constexpr std::string_view kGeoidUndulation = "geoid_undulation";
constexpr std::string_view kArcSecond = "arc-second";
constexpr std::string_view kDegree = "degree";
constexpr std::string_view kMetre = "metre";
constexpr std::string_view kWest = "west";
}  // namespace geotiff

// The XML header beside a grid: its declaration, root and element tags, and
// the values the tags' vocabulary tables do not hold.
namespace xml {
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
constexpr const char* kRoot = "GRID_HEADER";
constexpr const char* kGridType = "GRID_TYPE";
constexpr const char* kName = "NAME";
constexpr const char* kOrigin = "ORIGIN";
constexpr const char* kCreated = "CREATED";
constexpr const char* kVersion = "VERSION";
constexpr const char* kKey = "KEY";
constexpr const char* kDescription = "DESC";
constexpr const char* kLayout = "LAYOUT";
constexpr const char* kNodes = "N_NODES";
constexpr const char* kColumns = "N_COLUMNS";
constexpr const char* kLines = "N_LINES";
constexpr const char* kXStep = "X_INC";
constexpr const char* kYStep = "Y_INC";
constexpr const char* kXMin = "X_MIN";
constexpr const char* kXMax = "X_MAX";
constexpr const char* kYMin = "Y_MIN";
constexpr const char* kYMax = "Y_MAX";
constexpr const char* kNodeCoordinateType = "NODE_COORD_TYPE";
constexpr const char* kStepUnit = "INC_UNIT";
constexpr const char* kNodeCoordinateUnit = "NODE_COORD_UNIT";
constexpr const char* kNodeCoordinatesWritten = "NODE_COORD_WRITTEN";
constexpr const char* kEastToWest = "EAST_TO_WEST";
constexpr const char* kValuesLocation = "VALUES_LOCATION";
constexpr const char* kSeparator = "SEP";
constexpr const char* kValuesNumber = "VALUES_NUMBER";
constexpr const char* kPrecisionCodes = "CODE_PREC";
constexpr const char* kValuesType = "VALUES_TYPE";
constexpr const char* kUnknownValue = "VALUE_UNK";
constexpr const char* kUnknownValueToZero = "VALUE_UNK_TO_ZERO";
constexpr const char* kTranslation = "TRANSLATION";
constexpr const char* kValuesMin = "VALUES_MIN";
constexpr const char* kValuesMax = "VALUES_MAX";
constexpr const char* kValuesUnit = "VALUES_UNIT";
constexpr const char* kInterpolationType = "INTERPOLATION_TYPE";
constexpr const char* kInterpolationOrder = "INTERPOLATION_ORDER";
constexpr const char* kNodeCoordinateSystem = "NODE_COORD_SYST";
constexpr const char* kShiftType = "SHIFT_TYPE";

// The tags of one of the two systems of a shift grid: "_F" (from), "_T" (to).
struct SystemTags {
  const char* crsCode;
  const char* system;
  const char* major;
  const char* minor;
  const char* squaredEccentricity;
};
constexpr SystemTags kFromSystem = {"CRS_CODE_F", "SYSTEM_F", "MAJOR_F", "MINOR_F", "SQ_EXC_F"};
constexpr SystemTags kToSystem = {"CRS_CODE_T", "SYSTEM_T", "MAJOR_T", "MINOR_T", "SQ_EXC_T"};

// Values: a number or text left unset, and the two places of VALUES_LOCATION.
constexpr const char* kUndefined = "UNDEFINED";
constexpr std::string_view kPixelCentre = "PIXEL_CENTER";
constexpr std::string_view kNode = "NODE";
}  // namespace xml

}  // namespace lorvi::grid::keywords
