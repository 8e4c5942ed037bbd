// Opening a grid file: its kind from its name, the header of its format,
// the XML header, validation, and the values: binary grids are read node by
// node from their file; text grids are converted once into a binary cache
// beside them (stem.bin) and read from it, or loaded into memory. A cache is
// used only when it was made from the text grid and XML header as they are
// now and is intact; otherwise it is made again.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"
#include "grid/part_file.h"
#include "grid/scratch.h"
#include "grid/text_node_reader.h"
#include "grid/user_cache.h"
#include "text/console_text.h"
#include "text/directory_paths.h"
#include "text/formatted.h"
#include "text/memory_need.h"
#include "text/platform.h"

namespace lorvi {

using namespace grid;

namespace {

// Longest first line of a TVD text grid, line end included.
constexpr int kTvdHeaderLineLimit = 998;
constexpr int kProgressBars = 100;

template <class T>
void encodeValues(const double* values, int count, unsigned char* bytes) {
  for (int k = 0; k < count; ++k)
    encodeLittleEndian(static_cast<T>(values[k]), bytes + k * sizeof(T));
}

template <class T>
void storeValues(std::vector<T>& store, long long first, const double* values, int count) {
  for (int k = 0; k < count; ++k) store[first + k] = static_cast<T>(values[k]);
}

}  // namespace

std::string CGrille::open(int mode, bool gridLoading, const Notices& notices) {
  // The listener serves this opening alone: a grid kept for the run, or a
  // copy of it, holds no pointer to the caller's.
  struct Listening {
    const Notices*& listener;
    ~Listening() { listener = nullptr; }
  } listening{notices_ = &notices};
  return openWith(mode, gridLoading);
}

std::string CGrille::openWith(int mode, bool gridLoading) {
  std::string problems = openHeader();
  if (!problems.empty()) {
    closeFiles();
    dataReady = false;
    return problems;
  }
  if (mode == kOpenHeaderOnly) {
    closeFiles();
    return "";
  }
  if (dataReady) {
    errno = 0;
    nodeBytes_ = FileBytes::of(binaryFile.get(),
                               consoleText(gridText(texts::kGridChangedDuringRun, {NAME}) + "\n"));
    if (nodeBytes_ == nullptr) {
      // Without its bytes in memory every node would read as zeros.
      const int error = errno != 0 ? errno : EIO;
      dataReady = false;
      closeFiles();
      return gridText(texts::kCannotReadFile, {NAME, std::strerror(error)});
    }
    // The further grids of the file read their records from the same bytes.
    for (const auto& grid : subGrids_) grid->nodeBytes_ = nodeBytes_;
    return "";
  }
  {
    // Memory that runs out while the values are read ends the run naming
    // the grid.
    const MemoryNeed need(NAME);
    problems = load(mode, gridLoading);
  }
  // A grid read into memory (a Geodetic TIFF grid, a grid read by request,
  // or a text grid for which no cache could be written) is ready; a text grid
  // names its cache.
  if (!problems.empty() || !fileBacked || GRID_TYPE == kGeodeticTiff) return problems;
  // The grid now names its binary cache, which is opened in its place.
  return openWith(kOpenForValues, gridLoading);
}

std::string CGrille::openHeader() {
  if (NAME.empty()) return gridText(texts::kGridNameUnset);
  errno = 0;
  SharedFile file = openSharedFile(pathOf(NAME), "rb");
  if (file == nullptr) {
    const int error = errno != 0 ? errno : ENOENT;
    return gridText(texts::kCannotOpenFile) + "\n" + NAME + " (" + std::strerror(error) + ")";
  }
  kindFromExtension();
  dataReady = false;
  closeFiles();
  subGrids_.clear();
  hierarchy_ = GridHierarchy();
  fixedWidth = 0;
  rowEndSkip = false;
  bigEndian = false;
  if (GRID_TYPE < kTvdText || GRID_TYPE > kLastKind) {
    return NAME + " :\n" + gridText(texts::kUnknownGridType);
  }
  const bool binaryKind = GRID_TYPE == kTvdBinary || GRID_TYPE == kNtv2Binary ||
                          GRID_TYPE == kNtv2BigEndian || GRID_TYPE == kGtx ||
                          GRID_TYPE == kGeodeticTiff;
  // Text kinds read their line ends themselves, so one opening serves all.
  (binaryKind ? binaryFile : textFile) = std::move(file);

  std::string message;
  const int result = readHeaderOfKind(message);
  if (result == kHeaderMessage) return message;
  if (result != kHeaderRead) {
    return gridText(texts::kHeaderProblem) + "\n" + NAME + " (position " + std::to_string(result) +
           ")";
  }
  std::string xmlMessage;
  const XmlHeader xml = applyXmlHeader(xmlFileName(), xmlMessage);
  // A header that is there but cannot be read would leave the grid read
  // without the fields it sets: the grid cannot be used.
  if (xml == XmlHeader::kUnreadable) return xmlMessage;
  const bool xmlRead = xml == XmlHeader::kApplied;
  xmlHeaderRead_ = xmlRead;
  std::string problems = validate(true);
  if (problems.empty()) problems = prepareSubGrids();
  if (!problems.empty()) return xmlRead ? problems + "\n" + gridText(texts::kSeeXmlHeader) : problems;
  return checkSizeAgainstFile();
}

int CGrille::readHeaderOfKind(std::string& message) {
  int result = kHeaderMessage;
  switch (GRID_TYPE) {
    case kTvdText: {
      std::string line;
      readTextLine(textFile.get(), kTvdHeaderLineLimit + 1, line);
      if (line.size() > static_cast<size_t>(kTvdHeaderLineLimit)) {
        return refuseHeader(message,
                            NAME + " :\n" +
                                gridText(texts::kHeaderLineTooLong,
                                         {std::to_string(kTvdHeaderLineLimit)}));
      }
      result = readTextHeader(line, message);
      break;
    }
    case kTvdBinary: result = readBinaryHeader(message); break;
    case kGravsoft: result = readGravsoftHeader(message); break;
    case kSurfer: result = readSurferHeader(message); break;
    case kNtv2Binary:
    case kNtv2BigEndian: result = readNtv2BinaryHeader(message); break;
    case kNtv2Text: result = readNtv2TextHeader(message); break;
    case kEsri: result = readEsriHeader(message); break;
    case kEgm: result = readEgmHeader(message); break;
    case kDis: result = readDisHeader(message); break;
    case kGtx: result = readGtxHeader(message); break;
    case kGeodeticTiff: result = readTiffHeader(message); break;
    default: break;
  }
  // A Geodetic TIFF grid is compressed: its values are read by load.
  if (result == kHeaderRead && binaryFile != nullptr && GRID_TYPE != kGeodeticTiff) {
    dataReady = true;
  }
  return result;
}

std::string CGrille::checkSizeAgainstFile() const {
  const long long nodes = nodeCount();
  bool fits = true;
  if (GRID_TYPE == kGeodeticTiff) {
    // libtiff checks the images against the file as it reads them (load).
  } else if (binaryFile != nullptr) {
    const long long size = fileSize(binaryFile.get());
    const long long record = recordSize();
    fits = record > 0 && dataOffset >= 0 && dataOffset <= size &&
           nodes <= (size - dataOffset) / record;
  } else if (textFile != nullptr) {
    // Every value of a text record takes one character at least.
    const long long left = fileSize(textFile.get()) - std::ftell(textFile.get());
    fits = nodes <= left / VALUES_NUMBER;
  }
  if (fits) return "";
  return NAME + " :\n" + gridText(texts::kTooShortForHeader, {std::to_string(nodes)});
}

int CGrille::adoptSubGrids(const std::vector<int>& parents,
                           std::vector<std::shared_ptr<CGrille>> further, std::string& message) {
  std::optional<GridHierarchy> tree = GridHierarchy::ofParents(parents);
  if (!tree) return refuseHeader(message, parentCycleMessage(NAME));
  hierarchy_ = std::move(*tree);
  subGrids_ = std::move(further);
  return kHeaderRead;
}

std::string CGrille::prepareSubGrids() {
  for (const auto& grid : subGrids_) {
    const GridHeader own = *grid;
    static_cast<GridHeader&>(*grid) = *this;
    grid->N_COLUMNS = own.N_COLUMNS;
    grid->N_LINES = own.N_LINES;
    grid->N_NODES = own.N_NODES;
    grid->X_INC = own.X_INC;
    grid->Y_INC = own.Y_INC;
    grid->X_MIN = own.X_MIN;
    grid->X_MAX = own.X_MAX;
    grid->Y_MIN = own.Y_MIN;
    grid->Y_MAX = own.Y_MAX;
    grid->DESC = own.DESC;
    // The units of the lattice as the file gave it, normalised as this
    // grid's were.
    grid->EAST_TO_WEST = own.EAST_TO_WEST;
    grid->INC_UNIT = own.INC_UNIT;
    grid->NODE_COORD_UNIT = own.NODE_COORD_UNIT;
    const std::string problems = grid->validate(true);
    if (!problems.empty()) return problems;
  }
  return "";
}

std::string CGrille::loadNtv2TextSubGrids() {
  const long firstRecord = std::ftell(textFile.get());
  for (const auto& grid : subGrids_) {
    if (std::fseek(textFile.get(), grid->dataOffset, SEEK_SET) != 0) {
      return NAME + " :\n" + gridText(texts::kCannotReadAgain, {std::strerror(errno)});
    }
    grid->textFile = textFile;
    const std::string problem = grid->loadValues(false);
    if (!problem.empty()) return problem;
  }
  if (firstRecord < 0 || std::fseek(textFile.get(), firstRecord, SEEK_SET) != 0) {
    return NAME + " :\n" + gridText(texts::kCannotReadAgain, {std::strerror(errno)});
  }
  return loadValues(true);
}

std::string CGrille::load(int mode, bool /*gridLoading*/) {
  if (GRID_TYPE == kGeodeticTiff) return loadTiffValues();
  // The binary cache holds one lattice: the grids of such a file are read
  // into memory.
  if (GRID_TYPE == kNtv2Text && hierarchy_.several()) return loadNtv2TextSubGrids();
  return mode == kOpenForValues ? writeBinaryCache() : loadValues(true);
}

long long CGrille::readTextNodes(const std::function<void(long long, const double*, int)>& store,
                                 bool progress) {
  TextNodeReader reader(textFile.get(), *this);
  Scratch values(static_cast<size_t>(VALUES_NUMBER));
  const long long total = nodeCount();
  // The bar is for a user who watches a terminal; elsewhere the creation
  // lines (warnings worth reading) are kept without it.
  const long long step = progress && notices().progressBar ? total / kProgressBars : 0;
  int bars = 0;
  long long r = 0;
  for (int code = 0; r < total && reader.next(values.data(), code); ++r) {
    store(r, values.data(), code);
    if (step > 0 && (r + 1) % step == 0 && bars < kProgressBars) {
      notices()("|");
      ++bars;
    }
  }
  if (progress) notices()("\n");
  return r;
}

const Notices& CGrille::notices() const {
  static const Notices silent;
  return notices_ != nullptr ? *notices_ : silent;
}

std::string CGrille::shortGridMessage(long long recordsRead) const {
  return NAME + " :\n" +
         gridText(texts::kIncompleteGrid,
                  {std::to_string(recordsRead + 1), std::to_string(nodeCount())});
}

std::string CGrille::writeBinaryCache() {
  const std::string textName = NAME;
  const int textKind = GRID_TYPE;
  const std::string textXml = xmlFileName();
  const long firstRecord = std::ftell(textFile.get());
  const std::optional<CacheRecord> source =
      CacheRecord::ofSource(pathOf(textName), pathOf(textXml));
  std::string reason;  // why no cache could be written, for the warning
  if (!source) reason = std::strerror(errno);
  GRID_TYPE = kTvdBinary;
  applyExtension();
  const std::string besideName = NAME;
  NAME = textName;
  GRID_TYPE = textKind;
  const std::string besidePath = pathOf(besideName);
  const std::vector<std::string> places = cachePlaces(besideName, besidePath);
  if (source) {
    for (const std::string& place : places) {
      if (cacheMatches(place, *source)) return useCache(place);
    }
  }
  if (source && !cacheUnwritable(besidePath)) {
    cacheRecord_ = source;
    for (const std::string& place : places) {
      std::string problem;
      if (place != besideName && !prepareUserCache(place, pathOf(textXml), reason)) continue;
      if (writeCacheAt(place, firstRecord, problem, reason)) {
        if (problem.empty()) return useCache(place);
        textFile.reset();
        return problem;
      }
    }
  }
  const std::string distrust = userCacheDistrust();
  if (noteCacheUnwritable(besidePath) && notices()) {
    // The first such cache of the run is said; the others are read from
    // their text quietly alike.
    notices()(consoleText(
        gridText(texts::kNoCacheAnywhere, {textName, distrust.empty() ? reason : distrust}) +
        "\n"));
  }
  if (std::fseek(textFile.get(), firstRecord, SEEK_SET) != 0) {
    return NAME + " :\n" + gridText(texts::kCannotReadAgain, {std::strerror(errno)});
  }
  return loadValues(false);
}

bool CGrille::cacheMatches(const std::string& cacheName, const CacheRecord& source) const {
  CGrille cache;
  cache.NAME = cacheName;
  cache.directory = directory;
  cache.binaryFile = openSharedFile(pathOf(cacheName), "rb");
  if (cache.binaryFile == nullptr) return false;
  int32_t version = 0;
  std::string magic, message;
  if (cache.readMagicAndVersion(version, magic) != BinaryStart::kKnownVersion ||
      cache.readBinaryFields(version, message) != kHeaderRead || !cache.cacheRecord_) {
    return false;  // not a cache, or one made before caches kept their record
  }
  const CacheRecord& stored = *cache.cacheRecord_;
  return stored.sameSource(source) && checksumOfFile(pathOf(cache.xmlFileName())) == stored.xmlChecksum &&
         CacheRecord::cacheChecksumOf(cache.binaryFile.get(), cache.cacheRecordPosition_) ==
             stored.cacheChecksum;
}

bool CGrille::writeCacheAt(const std::string& place, long firstRecord, std::string& problem,
                           std::string& reason) {
  PartFile part;
  if (!part.open(pathOf(place)) || std::fseek(textFile.get(), firstRecord, SEEK_SET) != 0) {
    reason = part.reason().empty() ? std::strerror(errno) : part.reason();
    return false;
  }
  if (notices()) notices()(gridText(texts::kCacheCreation) + "  " + place + " ...\n");
  std::FILE* file = part.file();
  binaryFile = SharedFile(file, [](std::FILE*) {});  // closed by `part`
  bool written = writeBinaryHeader();
  binaryFile.reset();

  std::vector<unsigned char> record(static_cast<size_t>(recordSize()));
  const long long recordsRead = readTextNodes(
      [&](long long, const double* values, int code) {
        switch (VALUES_TYPE) {
          case kInteger2: encodeValues<int16_t>(values, VALUES_NUMBER, record.data()); break;
          case kInteger4: encodeValues<int32_t>(values, VALUES_NUMBER, record.data()); break;
          case kReal4: encodeValues<float>(values, VALUES_NUMBER, record.data()); break;
          default: encodeValues<double>(values, VALUES_NUMBER, record.data()); break;
        }
        if (CODE_PREC) encodeLittleEndian<int32_t>(code, record.data() + valueSize * VALUES_NUMBER);
        written = written && std::fwrite(record.data(), 1, record.size(), file) == record.size();
      },
      true);
  if (recordsRead < nodeCount()) {
    problem = shortGridMessage(recordsRead);
    return true;  // the grid is at fault, not the place
  }
  // The record's last field: the checksum of every other byte written.
  const std::optional<uint64_t> checksum =
      written && std::fflush(file) == 0
          ? CacheRecord::cacheChecksumOf(file, cacheRecordPosition_)
          : std::nullopt;
  written = checksum &&
            std::fseek(file, cacheRecordPosition_ + CacheRecord::kCacheChecksumPosition,
                       SEEK_SET) == 0 &&
            writeLittleEndian(file, *checksum) && part.commit();
  if (!written) reason = part.reason().empty() ? std::strerror(errno) : part.reason();
  return written;
}

std::string CGrille::useCache(const std::string& place) {
  textFile.reset();
  NAME = place;
  GRID_TYPE = kTvdBinary;
  fileBacked = true;
  dataReady = true;
  return "";
}

std::string CGrille::pathOf(const std::string& name) const { return pathFrom(directory, name); }

std::string CGrille::loadValues(bool announce) {
  fileBacked = false;
  if (announce && notices()) notices()(gridText(texts::kGridLoading) + "  " + NAME + " ...\n");
  const long long total = nodeCount();
  codes.assign(static_cast<size_t>(total), 0);
  // Fills the store of VALUES_TYPE; the number of records read.
  auto readInto = [&](auto& store) {
    store.assign(static_cast<size_t>(total) * static_cast<size_t>(VALUES_NUMBER), 0);
    return readTextNodes([&](long long r, const double* values, int code) {
      storeValues(store, r * VALUES_NUMBER, values, VALUES_NUMBER);
      codes[r] = code;
    }, announce);
  };
  long long recordsRead = 0;
  switch (VALUES_TYPE) {
    case kInteger2: recordsRead = readInto(integer2Values); break;
    case kInteger4: recordsRead = readInto(integer4Values); break;
    case kReal4: recordsRead = readInto(real4Values); break;
    default: recordsRead = readInto(real8Values); break;
  }
  textFile.reset();
  if (recordsRead < total) {
    release();
    return shortGridMessage(recordsRead);
  }
  dataReady = true;
  return "";
}

}  // namespace lorvi
