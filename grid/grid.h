// A grid file: a regular lattice of nodes over longitude and latitude (or
// planar coordinates), each node carrying VALUES_NUMBER values and an optional
// precision code. Geoid grids (CGrille1D) give one value per node, datum-shift
// grids (CGrille3D) several. The header fields keep the names of the tags of
// the XML grid header; their vocabularies are in grid/grid_codes.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/zone.h"
#include "grid/cache_record.h"
#include "grid/format_keywords.h"
#include "grid/grid_codes.h"
#include "grid/grid_file.h"
#include "grid/grid_hierarchy.h"
#include "grid/grid_notices.h"

namespace lorvi {

namespace grid {
struct TiffImage;
}

// The header of a grid: what its file, its XML header and validation say.
struct GridHeader {
  int GRID_TYPE = grid::kUndefinedKind;
  std::string NAME = grid::keywords::xml::kUndefined;  // path of the grid file
  std::string ORIGIN = grid::keywords::xml::kUndefined;
  std::string CREATED = grid::keywords::xml::kUndefined;
  std::string VERSION = grid::keywords::xml::kUndefined;
  std::string KEY = grid::keywords::xml::kUndefined;
  std::string DESC = grid::keywords::xml::kUndefined;
  int LAYOUT = 0;
  int N_NODES = 0;
  int N_COLUMNS = 0;                // along x
  int N_LINES = 0;                  // along y
  double X_INC = 0.0, Y_INC = 0.0;  // in INC_UNIT until validation, then in NODE_COORD_UNIT
  double X_MIN = 0.0, X_MAX = 0.0, Y_MIN = 0.0, Y_MAX = 0.0;  // in NODE_COORD_UNIT
  int NODE_COORD_TYPE = 0;
  int NODE_COORD_UNIT = grid::kDegrees;
  int INC_UNIT = grid::kDegrees;
  int NODE_COORD_WRITTEN = 0;  // text records begin with the node's x and y
  int CODE_PREC = 0;           // records end with a precision code
  int EAST_TO_WEST = 0;        // x grows westward in the file
  int VALUES_LOCATION = 0;     // 1: values at pixel centres
  int SEP = 1;                 // 0: fixed-width text values
  int VALUES_NUMBER = 0;
  int VALUES_TYPE = 0;
  double VALUE_UNK = 0.0;  // marker of an unknown value; 0: no marker
  bool VALUE_UNK_TO_ZERO = false;
  std::vector<double> TRANSLATION = {0.0};  // added per value index by bilinear interpolation
  double VALUES_MIN = 0.0, VALUES_MAX = 0.0;
  int VALUES_UNIT = grid::kMeters;
  int INTERPOLATION_TYPE = 0;
  int INTERPOLATION_ORDER = 0;
  std::string CRS_CODE_F = "KRLF:WGS84G";
  std::string CRS_CODE_T = "KRLF:WGS84G";
  std::string SYSTEM_F = grid::keywords::xml::kUndefined;
  std::string SYSTEM_T = grid::keywords::xml::kUndefined;
  double MAJOR_F = 0.0, MINOR_F = 0.0, SQ_EXC_F = 0.0;  // source ellipsoid
  double MAJOR_T = 0.0, MINOR_T = 0.0, SQ_EXC_T = 0.0;  // target ellipsoid
  int NODE_COORD_SYST = 0;
  int SHIFT_TYPE = 0;
};

class CGrille : public GridHeader {
 public:
  // A copy shares the open files and the further grids of the original and
  // holds its own copy of the value stores: it reads what the original reads.

  // Precision code and angular precisions (radians) at latitude phi, on the
  // source ellipsoid (MAJOR_F, SQ_EXC_F); false, the precisions untouched,
  // for a code that bounds no accuracy.
  bool precisionFromCode(int code, double phi, double& longitudePrecision,
                                 double& latitudePrecision) const;
  int codeFromPrecision(double phi, double longitudePrecision,
                                double latitudePrecision) const;
  // Column i, line j and coordinates (x, y, 0) of the node of record index r.
  void nodePosition(long long r, double position[3], int& i, int& j) const;
  // The VALUES_NUMBER values and the precision code of node (i, j); zeros
  // and code 0 outside the lattice.
  void readNode(int i, int j, double* values, int& code) const;
  // NAME with the extension of GRID_TYPE.
  void applyExtension();

  // The header of the program's own text format from its first line:
  // grid::kHeaderRead, grid::kHeaderMessage with `message` set, or the
  // character position of a header problem.
  int readTextHeader(const std::string& line, std::string& message);

  // XML header writers; false when the file cannot be written. An empty
  // `fileName` given to writeXmlHeader becomes the grid's XML file name.
  bool writeXmlHeaderPlain(const std::string& fileName) const;
  bool writeXmlHeader(std::string& fileName) const;

  // GRID_TYPE from the extension of NAME, and the unit defaults of that kind.
  void kindFromExtension();
  // Closes the files, discards TRANSLATION and, unless file-backed, the value stores.
  void release();
  // Values at `point` (longitude, latitude, unused in grid unit `unit`) by `method`.
  // Lookups change nothing in the grid: threads share an open grid.
  int interpolateWith(int unit, const double point[3], double* values, int& code,
                              int method) const;
  int interpolate(int unit, const double point[3], double* values, int& code) const;
  // interpolate, true when its answer is a value the grid really gives: the
  // point within the method's reach, and every value finite and not the
  // VALUE_UNK marker. The values of a false answer are not results.
  bool interpolateKnown(int unit, const double point[3], double* values, int& code) const;
  // True when the grid's values can be read: its file open for reading
  // values, or its value stores filled. Otherwise every node reads as zeros,
  // which are no values.
  bool holdsValues() const;
  // True when the grid gives values at `point` (longitude, latitude, unused
  // in grid unit `unit`): within one of the file's top-level grids, borders
  // included with the tolerance of a rounding. Reads nothing.
  bool covers(int unit, const double point[3]) const;
  // covers for a point of any coordinate type, made geographic: within the
  // extent's zone, then within one of the top-level grids.
  bool covers(const CCoor& point) const;
  // Normalises (when asked) and checks the header; the problems as text.
  std::string validate(bool normalise);

  // Opens the grid file NAME (grid::kOpenForValues, kOpenInMemory or
  // kOpenHeaderOnly); the message, empty on success. What the opening has to
  // say meanwhile (a cache created, a grid loaded, a warning) goes to `notices`.
  std::string open(int mode, bool gridLoading, const grid::Notices& notices = {});
  // Reads the node records of a text grid whose header open has just read:
  // into the binary cache (kOpenForValues) or the value stores. The message
  // of a grid whose records are missing or unreadable, empty on success.
  std::string load(int mode, bool gridLoading);
  // Applies the XML header `fileName` (empty: the grid's own); the message
  // of a missing or unreadable file, empty when it was applied.
  std::string readXmlHeader(const std::string& fileName);
  // The zone of the grid's extent, in decimal degrees: the rectangle round
  // the file's top-level grids.
  void extentToZone();
  // The extents of the file's top-level grids, in decimal degrees: the one
  // extent of a file of one grid (the zone of extentToZone), the rectangle
  // of each top-level grid of a file of several, whose points are covered
  // while the rest of the zone is not.
  std::vector<grid::GridBounds> coveredParts() const;

  // The XML header beside the grid: its directory and stem with ".xml".
  std::string xmlFileName() const;

  // The directory that a relative NAME, its XML header and its cache beside
  // it are opened from; empty: the working directory. NAME stays as the
  // data file writes it, which is the name every message gives.
  std::string directory;

  // Open files; copies share them.
  grid::SharedFile textFile;
  grid::SharedFile binaryFile;
  bool fileBacked = false;  // values are read from the binary file at each request
  bool dataReady = false;
  int dataOffset = 0;       // byte position of the first binary node record
  int valueSize = 0;        // bytes per stored value
  int fixedWidth = 0;       // width of a fixed-width text value when the format declares it
  bool rowEndSkip = false;  // skip the rest of the line after each row of text values
  // Value stores of a grid loaded into memory (the one of VALUES_TYPE is used).
  std::vector<int16_t> integer2Values;
  std::vector<int32_t> integer4Values;
  std::vector<float> real4Values;
  std::vector<double> real8Values;
  std::vector<int32_t> codes;
  CZone zone;

 private:
  // Header readers, one per format: grid::kHeaderRead, grid::kHeaderMessage
  // with `message` set, or the character position of a header problem.
  int readEsriHeader(std::string& message);
  int readBinaryHeader(std::string& message);
  int readDisHeader(std::string& message);
  int readEgmHeader(std::string& message);
  int readGravsoftHeader(std::string& message);
  int readNtv2TextHeader(std::string& message);
  int readNtv2BinaryHeader(std::string& message);
  int readSurferHeader(std::string& message);
  // The self-describing kinds: each sets its interpolation (bilinear) too.
  int readGtxHeader(std::string& message);
  int readTiffHeader(std::string& message);
  // Writes the binary grid header (version 3) to binaryFile.
  bool writeBinaryHeader();
  void updateValueSize();
  // Point (x, y, unused) in NODE_COORD_UNIT; grid::kInside or grid::kOutside.
  int interpolateBilinear(const double point[3], double* values, int& code) const;
  int interpolateSpline(int order, const double point[3], double* values, int& code) const;
  bool bigEndian = false;  // byte order of the binary node records (GTX)
  // Node addressing and reading.
  long long recordIndex(int i, int j) const;  // -1 for an unknown layout
  long long nodeCount() const;                // N_COLUMNS x N_LINES
  int recordSize() const;                     // bytes of a binary node record
  // The four nodes of the cell from (i, j) to (i + 1, j + 1), as readNode
  // gives them: A (i, j), B (i, j + 1), C (i + 1, j), D (i + 1, j + 1), the
  // values of each after those of the one before in `corners`.
  void readCell(int i, int j, double* corners, int nodeCodes[4]) const;
  // The values of `count` records of the lattice, those of each after those
  // of the one before, and their codes: from the binary file of a grid read
  // from it, from the value stores otherwise. A record that neither holds
  // reads as zeros.
  void readRecords(const long long* records, int count, double* values, int* nodeCodes) const;
  void readFileRecords(const long long* records, int count, double* values,
                       int* nodeCodes) const;
  void readStoredRecords(const long long* records, int count, double* values,
                         int* nodeCodes) const;
  // Interpolation.
  // True when the columns go once round the globe: the column after the
  // last is the first again.
  bool wrapsAround() const;
  // The longitude (in NODE_COORD_UNIT) brought to where the grid looks for it.
  double gridLongitude(double longitude) const;
  // The longitude and latitude of `point` (grid unit `unit`) in
  // NODE_COORD_UNIT, the longitude where the grid looks for it.
  void toNodeUnit(int unit, const double point[3], double local[3]) const;
  // The grid whose nodes serve `local` (NODE_COORD_UNIT, as toNodeUnit
  // gives it): this one in a file of one grid; in a file of several, the
  // deepest that holds it from the first top-level one that does, null
  // when none does.
  const CGrille* gridAt(const double local[3]) const;
  // Grid k of the file's hierarchy: this one, then the further ones.
  const CGrille& subGrid(int k) const;
  // True when `local` lies within the lattice, borders included with the
  // tolerance of a rounding (or at any longitude when it goes round).
  bool holdsPoint(const double local[3]) const;
  // The grids after the first of a file that holds several, read by the
  // header reader (their lattices, and where their records begin), and the
  // tree they make with this one from `parents` (-1: top level). False,
  // `message` set, when the parents go round in a cycle.
  int adoptSubGrids(const std::vector<int>& parents,
                    std::vector<std::shared_ptr<CGrille>> further, std::string& message);
  // Gives each further grid this grid's header (validated), but its own
  // lattice, and validates it; the problems as text.
  std::string prepareSubGrids();
  // Reads the records of each grid of an NTv2 text file of several into memory.
  std::string loadNtv2TextSubGrids();
  // Bilinear interpolation in the cell from node (i, j) to (i + 1, j + 1),
  // the point (u, v) steps away from node (i, j).
  int interpolateInCell(int i, int j, double u, double v, double* values, int& code) const;
  // The bilinear combination of the corners A, B, C, D (values of each after
  // those of the one before) at (u, v), with TRANSLATION added.
  void weighCorners(const double* corners, double u, double v, double* values) const;
  double translationOf(int k) const;  // 0 beyond the values of TRANSLATION
  bool isUnknown(double value) const;
  int answerOutside(double* values) const;
  // Fields that several header readers set alike.
  void setCountsFromBounds();    // N_COLUMNS, N_LINES from the bounds and steps
  void setNodeCount();           // N_NODES = N_COLUMNS x N_LINES
  void setSingleValue();         // one value per node, TRANSLATION (0)
  void setGeographicDefaults();  // degrees, east-positive, values in metres, at nodes
  void setNtv2Records();         // the four float32 values of an NTv2 node record
  // The extent field that an NTv2 sub-grid key (without padding) sets; null
  // for any other key. Both NTv2 forms name the same records.
  double* ntv2ExtentField(std::string_view key);
  // One value per node, neither coordinates nor codes in the records, and
  // the geographic defaults: the plain text grids.
  void setSingleValueRecords(int layout, int valuesType);
  // The lattice of a Geodetic TIFF image, with `valuesNumber` values per node.
  void setTiffLattice(const grid::TiffImage& image, size_t valuesNumber);
  // How the XML header `name` was found: applied; absent; there but not
  // readable (`message` then gives the system's reason); or not a header.
  enum class XmlHeader { kApplied, kAbsent, kUnreadable, kInvalid };
  XmlHeader applyXmlHeader(const std::string& name, std::string& message);
  // The XML header document; `plain` for the variant of writeXmlHeaderPlain.
  std::string xmlHeaderText(bool plain) const;
  // Opening and loading.
  std::string openWith(int mode, bool gridLoading);  // open, notices_ set
  const grid::Notices& notices() const;               // notices_, or a silent listener
  std::string openHeader();  // the header of NAME read and checked; its problems
  int readHeaderOfKind(std::string& message);
  std::string checkSizeAgainstFile() const;
  // The binary header in three steps: its magic and version, its fields,
  // and the tagged blocks after the description.
  enum class BinaryStart { kKnownVersion, kOtherMagic, kOtherVersion, kEndsEarly };
  BinaryStart readMagicAndVersion(int32_t& version, std::string& magicRead);
  int readBinaryFields(int32_t version, std::string& message);
  void readHeaderBlocks();
  // The binary cache: used when one made from the text grid as it is now
  // is found, written otherwise, and when it can be written nowhere, the
  // values are read from the text into memory for the run.
  std::string writeBinaryCache();
  // True when `cacheName` is a cache made from `source` and intact.
  bool cacheMatches(const std::string& cacheName, const grid::CacheRecord& source) const;
  // Writes the cache at `place` from the text records that begin at
  // `firstRecord`; false with the system's reason when it cannot be written
  // there, true otherwise, `problem` then holding the message of a text
  // grid whose records are missing or unreadable.
  bool writeCacheAt(const std::string& place, long firstRecord, std::string& problem,
                    std::string& reason);
  std::string useCache(const std::string& place);
  // The path at which the file `name` (NAME, its header, a cache) is opened.
  std::string pathOf(const std::string& name) const;
  std::string loadValues(bool announce);
  // The node values of a Geodetic TIFF grid, and its finer grids, in memory.
  std::string loadTiffValues();
  long long readTextNodes(const std::function<void(long long, const double*, int)>& store,
                          bool progress);
  std::string shortGridMessage(long long recordsRead) const;
  void closeFiles();
  void clearValueStores();

  // The bytes of binaryFile while the grid is open for reading values.
  std::shared_ptr<const grid::FileBytes> nodeBytes_;
  // The record of what a binary cache was made from, when its header holds
  // one (or the cache being written), and the position of its bytes.
  std::optional<grid::CacheRecord> cacheRecord_;
  long cacheRecordPosition_ = -1;
  // The further grids of a file that holds several (NTv2 sub-grids,
  // Geodetic TIFF images): grid k > 0 of hierarchy_ is subGrids_[k - 1].
  // Made and filled while the file is opened, never changed afterwards:
  // copies share them.
  std::vector<std::shared_ptr<CGrille>> subGrids_;
  grid::GridHierarchy hierarchy_;
  // The XML header was applied at the last opening: the binary cache then
  // needs not keep the interpolation, which that header gives again.
  bool xmlHeaderRead_ = false;
  // Where the opening under way tells the user what it does; set only
  // while open runs, so that no grid kept for the run points to a listener.
  const grid::Notices* notices_ = nullptr;
};

// The geoid grids of the catalog (one value per node) and its datum-shift
// grids: one grid type serves both.
using CGrille1D = CGrille;
using CGrille3D = CGrille;

}  // namespace lorvi
