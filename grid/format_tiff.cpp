// Geodetic TIFF grid (".tif", ".tiff"), read through libtiff: one image per
// grid, nodes from the north-west node eastward, row after row southward.
// One band (or the band described "geoid_undulation", in metres): a geoid
// grid. Latitude and longitude offsets ("latitude_offset",
// "longitude_offset", or TYPE=HORIZONTAL_OFFSET and the first two bands):
// a datum-shift grid held as an NTv2 grid holds it, latitude shift then
// longitude shift positive west, in seconds of arc. The images of a file
// that holds several make a tree: an image whose parent_grid_name names
// another is its child; an image without that name, or naming no image, is
// the child of the smallest image that contains it, or at the top level. Values are held in memory; nodata nodes hold NaN,
// which no interpolation turns into a value.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "grid/format_keywords.h"
#include "grid/geodetic_tiff.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "text/formatted.h"

namespace lorvi {

using namespace grid;
namespace geotiff = keywords::geotiff;

namespace {

constexpr double kSecondsPerDegree = 3600.0;

// The bands of an image that the grid uses, and what they are.
struct TiffBands {
  std::vector<int> samples;
  bool shift = false;
  std::string problem;  // empty when the image is a grid this reader knows
};

int describedSample(const TiffImage& image, std::string_view description) {
  const auto& texts = image.descriptions;
  const auto found = std::find(texts.begin(), texts.end(), description);
  return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

TiffBands shiftBands(const TiffImage& image) {
  TiffBands bands;
  bands.shift = true;
  const int latitude = describedSample(image, geotiff::kLatitudeOffset);
  const int longitude = describedSample(image, geotiff::kLongitudeOffset);
  // Without descriptions, the first band is the latitude offset.
  bands.samples = {latitude >= 0 ? latitude : 0, longitude >= 0 ? longitude : 1};
  if (bands.samples[1] >= image.samplesPerPixel) {
    bands.problem = gridText(texts::kTiffNoLongitudeBand);
    return bands;
  }
  for (int sample : bands.samples) {
    const std::string& unit = image.units[static_cast<size_t>(sample)];
    if (!unit.empty() && unit != geotiff::kArcSecond && unit != geotiff::kDegree) {
      bands.problem = gridText(texts::kTiffOffsetUnit, {unit});
    }
  }
  return bands;
}

TiffBands geoidBands(const TiffImage& image) {
  TiffBands bands;
  const int undulation = describedSample(image, geotiff::kGeoidUndulation);
  if (undulation < 0 && image.samplesPerPixel > 1) {
    bands.problem = gridText(texts::kTiffBandsUndescribed,
                             {std::to_string(image.samplesPerPixel)});
    return bands;
  }
  bands.samples = {std::max(undulation, 0)};
  const std::string& unit = image.units[static_cast<size_t>(bands.samples[0])];
  if (!unit.empty() && unit != geotiff::kMetre) {
    bands.problem = gridText(texts::kTiffValueUnit, {unit});
  }
  return bands;
}

TiffBands chooseBands(const TiffImage& image) {
  const bool offsets = image.type == geotiff::kHorizontalOffset ||
                       describedSample(image, geotiff::kLatitudeOffset) >= 0 ||
                       describedSample(image, geotiff::kLongitudeOffset) >= 0;
  if (offsets) return shiftBands(image);
  if (image.type.empty() || image.type == geotiff::kGeoidModel) {
    return geoidBands(image);
  }
  TiffBands bands;
  bands.problem = gridText(texts::kTiffGridType, {image.type});
  return bands;
}

// Shift values as an NTv2 grid holds them: seconds of arc, longitude
// positive west (the format's own default is east).
void toNtv2Shifts(const TiffImage& image, const TiffBands& bands, std::vector<double>& values) {
  auto factor = [&](size_t k) {
    const int sample = bands.samples[k];
    const double unit = image.units[sample] == geotiff::kDegree ? kSecondsPerDegree : 1.0;
    const bool west = image.positiveValues[sample] == geotiff::kWest;
    return k == 1 && !west ? -unit : unit;
  };
  const double latitudeFactor = factor(0);
  const double longitudeFactor = factor(1);
  for (size_t at = 0; at + 1 < values.size(); at += 2) {
    values[at] *= latitudeFactor;
    values[at + 1] *= longitudeFactor;
  }
}

}  // namespace

void CGrille::setTiffLattice(const TiffImage& image, size_t valuesNumber) {
  N_COLUMNS = image.columns;
  N_LINES = image.lines;
  X_INC = image.columnStep;
  Y_INC = image.lineStep;
  X_MIN = image.westNode;
  Y_MAX = image.northNode;
  X_MAX = X_MIN + (N_COLUMNS - 1) * X_INC;
  Y_MIN = Y_MAX - (N_LINES - 1) * Y_INC;
  setNodeCount();
  VALUES_NUMBER = static_cast<int>(valuesNumber);
  TRANSLATION.assign(valuesNumber, 0.0);
}

int CGrille::readTiffHeader(std::string& message) {
  std::string problem;
  const std::unique_ptr<GeodeticTiff> tiff = GeodeticTiff::open(binaryFile.get(), problem);
  TiffImage image;
  if (tiff == nullptr || !tiff->describe(0, image, problem)) {
    return refuseHeader(message, NAME + " :\n" + problem);
  }
  const TiffBands bands = chooseBands(image);
  if (!bands.problem.empty()) return refuseHeader(message, NAME + " :\n" + bands.problem);
  setTiffLattice(image, bands.samples.size());
  setGeographicDefaults();
  LAYOUT = kNW2E2S;
  NODE_COORD_WRITTEN = 0;
  CODE_PREC = 0;
  VALUES_TYPE = kReal8;
  updateValueSize();
  VALUES_UNIT = bands.shift ? kSeconds : kMeters;
  VALUE_UNK = 0.0;  // nodata nodes hold NaN instead of a marker
  INTERPOLATION_TYPE = kBilinear;

  // The further images: their lattices, and the tree of the file's grids.
  std::vector<std::string> names = {image.gridName};
  std::vector<std::string> parentNames = {image.parentGridName};
  std::vector<GridBounds> bounds = {{X_MIN, Y_MIN, X_MAX, Y_MAX}};
  std::vector<std::shared_ptr<CGrille>> further;
  for (int index = 1; index < tiff->imageCount(); ++index) {
    if (!tiff->describe(index, image, problem)) return refuseHeader(message, NAME + " :\n" + problem);
    auto grid = std::make_shared<CGrille>();
    static_cast<GridHeader&>(*grid) = *this;
    grid->setTiffLattice(image, chooseBands(image).samples.size());
    names.push_back(image.gridName);
    parentNames.push_back(image.parentGridName);
    bounds.push_back({grid->X_MIN, grid->Y_MIN, grid->X_MAX, grid->Y_MAX});
    further.push_back(std::move(grid));
  }
  return adoptSubGrids(parentsByNameThenContainment(names, parentNames, bounds),
                       std::move(further), message);
}

std::string CGrille::loadTiffValues() {
  std::string problem;
  auto refused = [&] {
    binaryFile.reset();
    return NAME + " :\n" + problem;
  };
  const std::unique_ptr<GeodeticTiff> tiff = GeodeticTiff::open(binaryFile.get(), problem);
  if (tiff == nullptr) return refused();
  if (tiff->imageCount() != hierarchy_.size()) {
    problem = gridText(texts::kFileChanged);
    return refused();
  }
  for (int index = 0; index < tiff->imageCount(); ++index) {
    TiffImage image;
    if (!tiff->describe(index, image, problem)) return refused();
    const TiffBands bands = chooseBands(image);
    problem = bands.problem;
    if (!problem.empty()) return refused();
    CGrille& target = index == 0 ? *this : *subGrids_[static_cast<size_t>(index - 1)];
    // The XML header may change the lattice, not the values it holds.
    const bool fits = target.N_COLUMNS == image.columns && target.N_LINES == image.lines &&
                      target.VALUES_NUMBER == static_cast<int>(bands.samples.size()) &&
                      target.VALUES_TYPE == kReal8 && target.LAYOUT == kNW2E2S;
    if (!fits) problem += gridText(texts::kTiffImageMismatch, {std::to_string(index + 1)});
    if (!problem.empty()) return refused();
    if (!tiff->readSamples(index, image, bands.samples, target.real8Values, problem)) {
      return refused();
    }
    if (bands.shift) toNtv2Shifts(image, bands, target.real8Values);
    target.fileBacked = false;
    target.dataReady = true;
  }
  binaryFile.reset();
  fileBacked = false;
  dataReady = true;
  return "";
}

}  // namespace lorvi
