#include "grid/geodetic_tiff.h"

#if LORVI_TIFF

#include <tiffio.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>

#include "grid/format_keywords.h"
#include "grid/grid_file.h"
#include "grid/grid_messages.h"
#include "text/formatted.h"

namespace lorvi::grid {

namespace {

namespace geotiff = keywords::geotiff;

// GeoTIFF and GDAL tags, unknown to libtiff itself.
constexpr ttag_t kModelPixelScaleTag = 33550;
constexpr ttag_t kModelTiepointTag = 33922;
constexpr ttag_t kGeoKeyDirectoryTag = 34735;
constexpr ttag_t kGdalMetadataTag = 42112;
constexpr ttag_t kGdalNoDataTag = 42113;
// The GeoKey that says whether a pixel is an area or a point.
constexpr uint16_t kRasterTypeGeoKey = 1025;
constexpr uint16_t kRasterPixelIsPoint = 2;

// A file of this many images is not a grid file.
constexpr int kMaxImages = 1000;
// Deflate shrinks data at most about a thousand times: an image that would
// be larger than that is a damaged header, refused before memory is taken
// for it. Its values, as reals, may take twice the bytes of 32-bit samples.
constexpr long long kMaxExpansion = 1100;
constexpr long long kMinDecodedLimit = 1 << 20;
constexpr long long kValuesPerSampleBytes = 2;

TIFFFieldInfo kGeoTiffFields[] = {
    {kModelPixelScaleTag, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1,
     const_cast<char*>(geotiff::kPixelScaleTag)},
    {kModelTiepointTag, -1, -1, TIFF_DOUBLE, FIELD_CUSTOM, 1, 1,
     const_cast<char*>(geotiff::kTiepointTag)},
    {kGeoKeyDirectoryTag, -1, -1, TIFF_SHORT, FIELD_CUSTOM, 1, 1,
     const_cast<char*>(geotiff::kGeoKeysTag)},
    {kGdalMetadataTag, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
     const_cast<char*>(geotiff::kGdalMetadata)},
    {kGdalNoDataTag, -1, -1, TIFF_ASCII, FIELD_CUSTOM, 1, 0, const_cast<char*>(geotiff::kGdalNoData)},
};

TIFFExtendProc previousExtender = nullptr;

void addGeoTiffFields(TIFF* tiff) {
  TIFFMergeFieldInfo(tiff, kGeoTiffFields, sizeof(kGeoTiffFields) / sizeof(kGeoTiffFields[0]));
  if (previousExtender != nullptr) previousExtender(tiff);
}

// Once per process: the tags above are known to every file opened, and
// libtiff prints nothing itself (a problem becomes this reader's message).
void prepareLibtiff() {
  static std::once_flag prepared;
  std::call_once(prepared, [] {
    previousExtender = TIFFSetTagExtender(addGeoTiffFields);
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

// libtiff reads the grid's open C file through these.
std::FILE* fileOf(thandle_t handle) { return static_cast<std::FILE*>(handle); }
tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
  return static_cast<tmsize_t>(std::fread(buffer, 1, static_cast<size_t>(size), fileOf(handle)));
}
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
  if (fseeko(fileOf(handle), static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(ftello(fileOf(handle)));
}
int closeProc(thandle_t) { return 0; }  // the grid closes its file
toff_t sizeProc(thandle_t handle) {
  const long long size = fileSize(fileOf(handle));
  return size < 0 ? 0 : static_cast<toff_t>(size);
}
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// One sample type of the image: its value from its bytes (in the machine's
// order, as libtiff gives them), and a real as that type would hold it (NaN
// when it cannot), so that a nodata value compares with the samples.
struct SampleType {
  double (*read)(const unsigned char*);
  double (*held)(double);
};

template <class T>
double sampleAt(const unsigned char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return static_cast<double>(value);
}

template <class T>
double heldAs(double value) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(static_cast<T>(value));
  } else {
    const bool fits = value == std::floor(value) &&
                      value >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      value <= static_cast<double>(std::numeric_limits<T>::max());
    return fits ? value : NAN;
  }
}

template <class T>
constexpr SampleType sampleType() {
  return {sampleAt<T>, heldAs<T>};
}

// The sample types of Geodetic TIFF grids; none for any other.
bool findSampleType(int format, int bits, SampleType& type) {
  const struct {
    int format, bits;
    SampleType type;
  } known[] = {
      {SAMPLEFORMAT_IEEEFP, 32, sampleType<float>()},  {SAMPLEFORMAT_IEEEFP, 64, sampleType<double>()},
      {SAMPLEFORMAT_INT, 8, sampleType<int8_t>()},     {SAMPLEFORMAT_INT, 16, sampleType<int16_t>()},
      {SAMPLEFORMAT_INT, 32, sampleType<int32_t>()},   {SAMPLEFORMAT_UINT, 8, sampleType<uint8_t>()},
      {SAMPLEFORMAT_UINT, 16, sampleType<uint16_t>()}, {SAMPLEFORMAT_UINT, 32, sampleType<uint32_t>()},
  };
  for (const auto& entry : known) {
    if (entry.format == format && entry.bits == bits) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

// A whole text read as a C real; false when it is not one.
bool parseReal(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  if (end == text) return false;
  while (*end == ' ') ++end;
  return *end == '\0';
}

// The value of an Item of the GDAL metadata for `sample`, or for the whole
// image (no sample attribute) when `sample` is -1.
void readGdalMetadata(const char* text, TiffImage& image) {
  TiXmlDocument document;
  document.Parse(text);
  const TiXmlElement* root = document.FirstChildElement(geotiff::kGdalMetadata);
  if (root == nullptr) return;
  for (const TiXmlElement* item = root->FirstChildElement(geotiff::kItem); item != nullptr;
       item = item->NextSiblingElement(geotiff::kItem)) {
    const char* name = item->Attribute(geotiff::kItemName);
    const char* value = item->GetText();
    if (name == nullptr || value == nullptr) continue;
    const std::string key = name;
    int sample = -1;
    if (item->Attribute(geotiff::kItemSample) != nullptr &&
        item->QueryIntAttribute(geotiff::kItemSample, &sample) != 0) {
      continue;
    }
    if (sample < 0) {
      if (key == geotiff::kType) image.type = value;
      if (key == geotiff::kGridName) image.gridName = value;
      if (key == geotiff::kParentGridName) image.parentGridName = value;
      continue;
    }
    if (sample >= image.samplesPerPixel) continue;
    double number = 0.0;
    if (key == geotiff::kDescription) image.descriptions[sample] = value;
    if (key == geotiff::kUnitType) image.units[sample] = value;
    if (key == geotiff::kPositiveValue) image.positiveValues[sample] = value;
    if (key == geotiff::kScale && parseReal(value, number)) image.scales[sample] = number;
    if (key == geotiff::kOffset && parseReal(value, number)) image.offsets[sample] = number;
  }
}

// True when the GeoKey directory says that pixels are points (nodes).
bool pixelIsPoint(TIFF* tiff) {
  uint16_t count = 0;
  const uint16_t* keys = nullptr;
  if (TIFFGetField(tiff, kGeoKeyDirectoryTag, &count, &keys) != 1 || keys == nullptr) return false;
  // A header of four shorts, then four shorts per key: id, location, count, value.
  constexpr int kKeyShorts = 4;
  for (int at = kKeyShorts; at + kKeyShorts <= count; at += kKeyShorts) {
    if (keys[at] == kRasterTypeGeoKey && keys[at + 1] == 0) {
      return keys[at + 3] == kRasterPixelIsPoint;
    }
  }
  return false;
}

}  // namespace

struct GeodeticTiff::Handle {
  TIFF* tiff;
};

std::unique_ptr<GeodeticTiff> GeodeticTiff::open(std::FILE* file, std::string& problem) {
  prepareLibtiff();
  std::rewind(file);
  TIFF* tiff = TIFFClientOpen("grille", "rm", file, readProc, writeProc, seekProc, closeProc,
                              sizeProc, mapProc, unmapProc);
  if (tiff == nullptr) {
    problem = gridText(texts::kTiffUnreadable);
    return nullptr;
  }
  std::unique_ptr<GeodeticTiff> reader(new GeodeticTiff(new Handle{tiff}, fileSize(file)));
  const tdir_t count = TIFFNumberOfDirectories(tiff);
  if (count < 1 || count > kMaxImages) {
    problem = gridText(texts::kTiffImageCount, {std::to_string(static_cast<int>(count))});
    return nullptr;
  }
  reader->imageCount_ = static_cast<int>(count);
  return reader;
}

GeodeticTiff::GeodeticTiff(Handle* handle, long long fileSize)
    : handle_(handle), fileSize_(fileSize) {}

GeodeticTiff::~GeodeticTiff() {
  TIFFClose(handle_->tiff);
  delete handle_;
}

bool GeodeticTiff::describe(int index, TiffImage& image, std::string& problem) {
  TIFF* tiff = handle_->tiff;
  if (TIFFSetDirectory(tiff, static_cast<tdir_t>(index)) != 1) {
    problem = gridText(texts::kTiffImageUnreadable, {std::to_string(index + 1)});
    return false;
  }
  uint32_t width = 0, height = 0;
  uint16_t samples = 1;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX || samples < 1) {
    problem = gridText(texts::kTiffImageDimensions, {std::to_string(index + 1)});
    return false;
  }
  image = TiffImage();
  image.columns = static_cast<int>(width);
  image.lines = static_cast<int>(height);
  image.samplesPerPixel = samples;
  image.descriptions.assign(samples, "");
  image.units.assign(samples, "");
  image.positiveValues.assign(samples, "");
  image.scales.assign(samples, 1.0);
  image.offsets.assign(samples, 0.0);

  uint16_t scaleCount = 0, tieCount = 0;
  const double* scale = nullptr;
  const double* tie = nullptr;
  constexpr int kTiePointValues = 6;  // raster I, J, K, then model X, Y, Z
  if (TIFFGetField(tiff, kModelPixelScaleTag, &scaleCount, &scale) != 1 || scaleCount < 2 ||
      TIFFGetField(tiff, kModelTiepointTag, &tieCount, &tie) != 1 ||
      tieCount < kTiePointValues) {
    problem = gridText(texts::kTiffNoGeoreference, {std::to_string(index + 1)});
    return false;
  }
  image.columnStep = scale[0];
  image.lineStep = scale[1];
  // With pixels as areas, the tie point is the outer corner of its pixel
  // and the node is the pixel's centre, half a step inward.
  const double inward = pixelIsPoint(tiff) ? 0.0 : 0.5;
  image.westNode = tie[3] + (inward - tie[0]) * image.columnStep;
  image.northNode = tie[4] - (inward - tie[1]) * image.lineStep;

  const char* text = nullptr;
  if (TIFFGetField(tiff, kGdalMetadataTag, &text) == 1 && text != nullptr) {
    readGdalMetadata(text, image);
  }
  if (TIFFGetField(tiff, kGdalNoDataTag, &text) == 1 && text != nullptr) {
    image.hasNoData = parseReal(text, image.noData);
  }
  return true;
}

bool GeodeticTiff::readSamples(int index, const TiffImage& image, const std::vector<int>& samples,
                               std::vector<double>& values, std::string& problem) {
  TIFF* tiff = handle_->tiff;
  problem = gridText(texts::kTiffImageUnreadable, {std::to_string(index + 1)});
  if (TIFFSetDirectory(tiff, static_cast<tdir_t>(index)) != 1) return false;
  uint16_t bits = 0, format = SAMPLEFORMAT_UINT, planar = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
  SampleType type{};
  if (!findSampleType(format, bits, type)) {
    problem = gridText(texts::kTiffSampleType, {std::to_string(index + 1), std::to_string(bits),
                                                 std::to_string(format)});
    return false;
  }
  const long long sampleBytes = bits / 8;
  const long long columns = image.columns;
  const long long lines = image.lines;
  const long long perNode = static_cast<long long>(samples.size());
  const long long decodedLimit = std::max(kMinDecodedLimit, kMaxExpansion * fileSize_);
  // Sizes as reals: the counts of a damaged header may overflow integers.
  auto beyondLimit = [decodedLimit](double bytes) { return bytes > decodedLimit; };
  const double nodes = static_cast<double>(columns) * lines;
  if (beyondLimit(nodes * image.samplesPerPixel * sampleBytes) ||
      beyondLimit(nodes * perNode * sizeof(double) / kValuesPerSampleBytes)) {
    problem = gridText(texts::kTiffImageTooLarge, {std::to_string(index + 1)});
    return false;
  }
  values.assign(static_cast<size_t>(columns * lines * perNode), 0.0);

  // Blocks are tiles, or strips as wide as the image.
  const bool tiled = TIFFIsTiled(tiff) != 0;
  uint32_t blockWidth = static_cast<uint32_t>(columns), blockLines = 0;
  if (tiled) {
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &blockWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &blockLines);
  } else {
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &blockLines);
    blockLines = static_cast<uint32_t>(std::min<long long>(blockLines, lines));
  }
  const bool separate = planar == PLANARCONFIG_SEPARATE;
  const long long samplesInBlock = separate ? 1 : image.samplesPerPixel;
  if (blockWidth < 1 || blockLines < 1 ||
      beyondLimit(static_cast<double>(blockWidth) * blockLines * samplesInBlock * sampleBytes)) {
    return false;
  }
  const long long blockBytes = static_cast<long long>(blockWidth) * blockLines * samplesInBlock *
                               sampleBytes;
  std::vector<unsigned char> block(static_cast<size_t>(blockBytes));

  for (long long k = 0; k < perNode; ++k) {
    const int sample = samples[static_cast<size_t>(k)];
    const double scale = image.scales[sample];
    const double offset = image.offsets[sample];
    const double noData = image.hasNoData ? type.held(image.noData) : NAN;
    const uint16_t plane = separate ? static_cast<uint16_t>(sample) : 0;
    for (long long top = 0; top < lines; top += blockLines) {
      for (long long left = 0; left < columns; left += blockWidth) {
        const tmsize_t read_ =
            tiled ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, static_cast<uint32_t>(left),
                                                              static_cast<uint32_t>(top), 0, plane),
                                        block.data(), static_cast<tmsize_t>(blockBytes))
                  : TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, static_cast<uint32_t>(top),
                                                                plane),
                                         block.data(), static_cast<tmsize_t>(blockBytes));
        const long long blockRows = std::min<long long>(blockLines, lines - top);
        const long long rowEnd = std::min<long long>(blockWidth, columns - left);
        // A strip may stop after its last image line; a tile never.
        const long long needed =
            ((blockRows - 1) * blockWidth + rowEnd) * samplesInBlock * sampleBytes;
        if (read_ < 0 || read_ < needed) return false;
        for (long long row = 0; row < blockRows; ++row) {
          for (long long column = 0; column < rowEnd; ++column) {
            const long long inBlock = (row * blockWidth + column) * samplesInBlock +
                                      (separate ? 0 : sample);
            const double raw = type.read(block.data() + inBlock * sampleBytes);
            const long long node = (top + row) * columns + left + column;
            values[static_cast<size_t>(node * perNode + k)] =
                raw == noData ? NAN : offset + scale * raw;
          }
        }
      }
    }
  }
  problem.clear();
  return true;
}

}  // namespace lorvi::grid

#endif  // LORVI_TIFF
