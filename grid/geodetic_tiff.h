// Reading Geodetic TIFF grids through libtiff: the images (directories) of a
// file, the geo-referencing of each (tie point, pixel scale, pixel-is-area or
// pixel-is-point), the metadata GDAL writes (grid type, band descriptions,
// units, sign of the longitude offsets, scale and offset, nodata), and the
// samples of chosen bands as reals. Knows nothing of the grid model.
#pragma once

// Built without libtiff (-DLORVI_TIFF=0, the WebAssembly build), a TIFF grid
// is refused as a grid of a type the program does not know.
#ifndef LORVI_TIFF
#define LORVI_TIFF 1
#endif

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lorvi::grid {

// What one image says of itself.
struct TiffImage {
  int columns = 0;
  int lines = 0;
  int samplesPerPixel = 0;
  // Node coordinates: the first column (west) and the first line (north),
  // and the steps between nodes, in the image's angular unit (degrees).
  double westNode = 0.0;
  double northNode = 0.0;
  double columnStep = 0.0;
  double lineStep = 0.0;
  std::string type;  // GDAL metadata TYPE, empty when not given
  // The names by which the images of a file say which is inside which;
  // empty when not given.
  std::string gridName;
  std::string parentGridName;
  // Per sample; empty texts where the metadata says nothing.
  std::vector<std::string> descriptions;
  std::vector<std::string> units;
  std::vector<std::string> positiveValues;  // "east" or "west" for longitude offsets
  std::vector<double> scales;               // 1 when not given
  std::vector<double> offsets;              // 0 when not given
  bool hasNoData = false;
  double noData = 0.0;  // a raw value, before scale and offset
};

class GeodeticTiff {
 public:
  // The TIFF file open in `file` (which stays open and ours to close); an
  // empty handle, with `problem` set, when libtiff cannot read it.
  static std::unique_ptr<GeodeticTiff> open(std::FILE* file, std::string& problem);
  ~GeodeticTiff();
  GeodeticTiff(const GeodeticTiff&) = delete;
  GeodeticTiff& operator=(const GeodeticTiff&) = delete;

  int imageCount() const { return imageCount_; }
  // The description of image `index`; false, with `problem` set, when the
  // image is not a grid this reader knows.
  bool describe(int index, TiffImage& image, std::string& problem);
  // The values of `samples` of image `index` (as `describe` gave it), node
  // by node from the north-west node eastward, row after row southward, the
  // values of each node in the order of `samples`. A raw value equal to the
  // nodata value gives NaN; the others are offset + scale x raw.
  bool readSamples(int index, const TiffImage& image, const std::vector<int>& samples,
                   std::vector<double>& values, std::string& problem);

 private:
  struct Handle;
  explicit GeodeticTiff(Handle* handle, long long fileSize);
  Handle* handle_;
  long long fileSize_;
  int imageCount_ = 0;
};

}  // namespace lorvi::grid
