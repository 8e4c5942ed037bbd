#include "engine/transformation_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <streambuf>

#include "engine/file_layouts.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"
#include "text/console_text.h"
#include "engine/file_mode.h"
#include "engine/grid_selection.h"
#include "engine/ordered_chunks.h"
#include "engine/point_conversion.h"
#include "engine/point_printer.h"
#include "engine/point_status.h"
#include "engine/progress_bar.h"
#include "engine/standard_streams.h"
#include "geodesy/angle_units.h"

namespace lorvi {

namespace {

// Every value that an output line or the console may show is a number: a
// projection beyond its domain gives none.
bool holdsFiniteValues(const CCoor& point) {
  for (double value : {point.x, point.y, point.z, point.longitude, point.latitude, point.height,
                       point.altitude, point.easting, point.northing, point.convergence,
                       point.linearAlteration}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The texts that the conversion of a file point may write: fetched by the
// run before its workers start, so that no worker reads the resources.
constexpr int kPointTexts[] = {msg::kNoGeoidGrid,
                               msg::kNoScale,
                               msg::kNoShiftGrid,
                               msg::kNoTransformation,
                               msg::kOutsideProjectionDomain,
                               msg::kInputOutsideProjectionZone,
                               msg::kInputOutsideSystemZone,
                               msg::kOutputOutsideProjectionZone,
                               msg::kOutputOutsideSystemZone};

// Reads the bytes of a string in place.
class StringInput : public std::streambuf {
 public:
  explicit StringInput(const std::string& text) {
    char* begin = const_cast<char*>(text.data());  // only read
    setg(begin, begin, begin + text.size());
  }
};

// Appends what is written to a string.
class StringOutput : public std::streambuf {
 public:
  explicit StringOutput(std::string& text) : text_(text) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text_.push_back(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    text_.append(bytes, static_cast<size_t>(count));
    return count;
  }

 private:
  std::string& text_;
};

// Reads a message text; a worker that meets a text not fetched before it
// started waits for the others.
std::string fetchText(int id) {
  static std::mutex fetching;
  std::lock_guard<std::mutex> lock(fetching);
  return messageText(id);
}

}  // namespace

// A thread's share of a file: its own grids, context and run.
struct TransformationRun::Worker {
  explicit Worker(TransformationRun& owner)
      : context{geoidGrid,
                shiftGrid,
                owner.context_.gridOpeningMode,
                owner.context_.gridLoading,
                owner.context_.programDirectory,
                owner.context_.workingDirectory},
        run(owner.catalog_, context, owner.record_, message) {
    context.gridOpening = owner.context_.gridOpening;
    run.startAsWorkerOf(owner);
  }
  CGrille1D geoidGrid;
  CGrille3D shiftGrid;
  EngineContext context;
  std::string message;
  TransformationRun run;
};

bool runTransformation(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                       std::string& message) {
  TransformationRun run(catalog, context, std::move(record), message);
  const bool done = run.execute();
  context.exitStatus = run.exitStatus();
  return done;
}

TransformationRun::TransformationRun(const Catalog& catalog, EngineContext& context,
                                     CLorviCommandLine record, std::string& message)
    : catalog_(catalog), context_(context), record_(std::move(record)), message_(message) {
  // Opening a grid may end the process (a binary cache that cannot be
  // written): the lines streamed so far to standard output reach it (a named
  // output file is then removed, its previous version kept).
  gridCandidates_.beforeOpening = [this] { output_.flush(); };
}

bool TransformationRun::execute() {
  context_.gridOpeningMode = 0;
  output_.verboseReport = record_.verbose;
  output_.utf8Text = record_.utf8Output;
  if (!acceptRequest()) return false;
  if (record_.mode == kFileMode &&
      !openCoordinateFiles(record_, context_.workingDirectory, input_, output_, message_)) {
    exitStatus_ = exit_status::kRefused;
    return false;
  }
  initialStatus_ = text(msg::kInitialPointStatus);
  status_ = initialStatus_;
  if (record_.verbose) std::fputs(consoleText(status_).c_str(), stdout);
  setUpPoints();
  const bool converted = record_.mode == kFileMode ? runFileMode() : runPointMode();
  std::fflush(stdout);
  return converted;
}

bool TransformationRun::acceptRequest() {
  if (record_.currentOption == CLorviCommandLine::kNotice) {
    std::printf("\n%s\n", consoleText(record_.notice).c_str());
    return false;
  }
  record_.applyEpsgProjections();
  record_.deriveVerticalType();
  std::string report;
  bool accepted = record_.check(report, catalog_);
  if (!accepted) {
    std::fputs(consoleText(report).c_str(), stderr);
    exitStatus_ = exit_status::kRefused;
  } else if (record_.verbose) {
    std::fputs(consoleText(report).c_str(), stdout);
  }
  return accepted;
}

void TransformationRun::setUpPoints() {
  const Catalog& catalog = catalog_;
  inputSystem_.setUp(record_.sys1, catalog.geodeticSystems, record_.verticalSystem,
                     catalog.verticalSystems, record_.projection1, catalog.projections,
                     record_.meridian1, catalog.meridians);
  outputSystem_.setUp(record_.sys2, catalog.geodeticSystems, record_.verticalSystem,
                      catalog.verticalSystems, record_.projection2, catalog.projections,
                      record_.meridian2, catalog.meridians);
  if (record_.unit1 == 0) record_.unit1 = unit::kDegrees;
  if (record_.unit2 == 0) record_.unit2 = unit::kDegrees;
  const CLorviCommandLine& r = record_;
  sourceStart_ = CCoor(inputSystem_, r.unit1, r.coordType1, r.x, r.y, r.z, r.lon, r.lat, r.he, r.E,
                       r.N, r.H, r.verticalType, 0.0, r.unit1, 0.0, false, "", 0, 0);
  resultStart_ = CCoor(outputSystem_, r.unit2, r.coordType2, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                       0.0, r.verticalType, 0.0, r.unit2, 0.0, false, "", 0, 0);
  // The convergence and the linear alteration are computed only for the
  // file layouts that write them; point mode does not print them.
  resultStart_.withScale = r.mode == kFileMode && output_.writesScale();
  verticalToCompute_ = r.verticalValueToCompute();
  source_ = sourceStart_;
  result_ = resultStart_;
  inputZones_ = {SystemZones(catalog.systemZones, inputSystem_.system),
                 SystemZones(catalog.projectionZones, inputSystem_.system)};
  outputZones_ = {SystemZones(catalog.systemZones, outputSystem_.system),
                  SystemZones(catalog.projectionZones, outputSystem_.system)};
}

bool TransformationRun::runPointMode() {
  // A point that could not be converted has no result to print: the run
  // ends with the message, where the result would have stood.
  if (!runPipeline()) {
    if (record_.verbose) std::fputs("\n\n", stdout);
    exitStatus_ = exit_status::kRefused;
    return false;
  }
  printPointResult(result_, record_.verticalType, record_.verticalSystem, record_.verbose,
                   warnings());
  status_ = status::kEnd;
  return true;
}

bool TransformationRun::runFileMode() {
  ProgressBar progress = fileModeProgress(inputPath());
  const int threads = threadsForInput();
  long long points = 1;
  for (; (threads == 1 || points <= kPointsBeforeThreads) && !filesFailed() && readNextPoint();
       ++points) {
    convertPoint();
    if (points % kPointsPerProgressUpdate == 0) progress.update(input_.tellg());
  }
  if (points > kPointsBeforeThreads && threads > 1 && !filesFailed()) {
    convertInParallel(threads, progress);
  }
  progress.finish();
  // Neither the end line nor the summary may stand for a file that is not
  // whole: a failure is looked for before each.
  if (record_.verbose && !filesFailed()) output_.writeEnd(status::kEnd);
  if (!finishFiles()) {
    // The message stands on a line of its own, after the text of the run.
    if (record_.verbose) std::fputs("\n\n", stdout);
    return false;
  }
  finishFileMode();
  return true;
}

void TransformationRun::finishFileMode() {
  const bool complete = notConverted_.count() == 0;
  if (!complete) exitStatus_ = exit_status::kIncomplete;
  if (!record_.verbose) {
    // A file with points left out says so even without -v; a clean one
    // stays silent.
    if (!complete) {
      const std::string line = notConvertedText(notConverted_, convertedCount_ + flaggedCount_);
      std::fputs(consoleText(line + "\n").c_str(), stderr);
    }
    return;
  }
  message_ = summaryText(record_.inputFile, record_.outputFile, convertedCount_, flaggedCount_,
                         notConverted_);
  std::fputs(consoleText(message_).c_str(), stdout);
}

bool TransformationRun::filesFailed() const {
  return input_.readError() != 0 || !output_.good();
}

bool TransformationRun::finishFiles() {
  const int readError = input_.readError();
  const bool written = readError == 0 && output_.finish();
  if (written) return true;
  output_.abandon();
  const bool reading = readError != 0;
  message_ = text(reading ? msg::kReadFailed : msg::kWriteFailed) + " " +
             (reading ? record_.inputFile : record_.outputFile) + " : " +
             std::strerror(reading ? readError : output_.error()) + " !";
  exitStatus_ = exit_status::kInputOutput;
  return false;
}

void TransformationRun::convertPoint() {
  runPipeline();
  const std::vector<std::string> warnings = valueWarnings();
  if (status_ == status::kOk && warnings.empty()) {
    ++convertedCount_;
  } else {
    ++flaggedCount_;
  }
  if (writesErrorLine(status_)) notConverted_.add(input_.lineNumber);
  output_.writeResult(source_, result_, record_.transfoType, status_, true, warnings);
  status_.clear();
}

int TransformationRun::threadsForInput() const {
  if (namesStandardStream(record_.inputFile)) return 1;
  const int threads = context_.threads;
  if (threads == 1) return 1;
  return hasMoreLinesThan(inputPath(), kThreadsMinimumLines - 1) ? threads : 1;
}

std::string TransformationRun::inputPath() const {
  return userFilePath(record_.inputFile, context_.workingDirectory);
}

void TransformationRun::convertInParallel(int threads, ProgressBar& progress) {
  for (int id : kPointTexts) text(id);
  context_.gridOpening = &gridOpeningMutex_;
  std::vector<std::unique_ptr<Worker>> workers;
  for (int k = 0; k < threads; ++k) workers.push_back(std::make_unique<Worker>(*this));
  long long position = input_.tellg();
  long long nextLine = input_.lineNumber + 1;
  convertChunksInOrder(
      threads,
      [&](TextChunk& chunk) {
        if (writeFailed_) return false;
        const bool read = readChunk(chunk.input);
        position += static_cast<long long>(chunk.input.size());
        progress.update(position);
        chunk.firstLine = nextLine;
        nextLine += std::count(chunk.input.begin(), chunk.input.end(), '\n');
        return read;
      },
      [&](int worker, TextChunk& chunk) {
        workers[static_cast<size_t>(worker)]->run.convertLines(chunk.input, chunk.firstLine,
                                                                chunk.output);
      },
      [&](TextChunk& chunk) {
        std::lock_guard<std::mutex> lock(outputMutex_);
        output_.write(chunk.output.data(), static_cast<std::streamsize>(chunk.output.size()));
        if (!output_.good()) writeFailed_ = true;
      });
  for (const auto& worker : workers) {
    convertedCount_ += worker->run.convertedCount_;
    flaggedCount_ += worker->run.flaggedCount_;
    notConverted_.merge(worker->run.notConverted_);
  }
  context_.gridOpening = nullptr;
}

void TransformationRun::startAsWorkerOf(TransformationRun& owner) {
  texts_ = owner.texts_;
  initialStatus_ = owner.initialStatus_;
  status_ = initialStatus_;
  // The layouts and the verbosity first: the points are set up by what the
  // output writes (the convergence and the alteration only for the layouts
  // that write them, as on the owner's thread).
  input_.formatCode = record_.format1;
  output_.formatCode = record_.format2;
  // The report header is in the lines of the owner, before any chunk.
  output_.verboseReport = record_.verbose;
  output_.utf8Text = record_.utf8Output;
  output_.lineCount = 1;
  setUpPoints();
  // Opening a grid may end the process: the lines written so far are kept.
  gridCandidates_.beforeOpening = [&owner] {
    std::lock_guard<std::mutex> lock(owner.outputMutex_);
    owner.output_.flush();
  };
}

bool TransformationRun::readChunk(std::string& lines) {
  if (!input_.good()) return false;
  lines.reserve(kChunkBytes + kChunkBytes / 16);  // the block and the end of its last line
  lines.resize(kChunkBytes);
  input_.read(&lines[0], static_cast<std::streamsize>(kChunkBytes));
  lines.resize(static_cast<size_t>(input_.gcount()));
  if (lines.size() == kChunkBytes) {
    // The block ends inside a line: the chunk takes the rest of it.
    std::string rest;
    std::getline(input_, rest);
    lines += rest;
    if (!input_.eof()) lines += '\n';
  }
  // A chunk cut short by a failed read is not converted: the run stops.
  return !lines.empty() && input_.readError() == 0;
}

void TransformationRun::convertLines(const std::string& lines, long long firstLine,
                                     std::string& text) {
  StringInput in(lines);
  input_.lineNumber = firstLine - 1;
  text.clear();
  // Room for the usual output at once: the first chunks of a worker would
  // otherwise grow the text several times over fresh pages.
  text.reserve(lines.size() + lines.size() / 2);
  StringOutput out(text);
  std::ios& inputStream = input_;
  std::ios& outputStream = output_;
  inputStream.rdbuf(&in);  // clears the state as well
  outputStream.rdbuf(&out);
  while (readNextPoint()) convertPoint();
  output_.flush();
  inputStream.rdbuf(nullptr);
  outputStream.rdbuf(nullptr);
}

std::vector<std::string> TransformationRun::warnings() {
  std::vector<std::string> list = valueWarnings();
  if (status_ != status::kOk) list.insert(list.begin(), status_);
  return list;
}

std::vector<std::string> TransformationRun::valueWarnings() {
  std::vector<std::string> list;
  if (geoidMissing_) list.push_back(text(msg::kNoGeoidGrid));
  return list;
}

bool TransformationRun::readNextPoint() {
  do {
    // The systems and the points start again from the command line: the
    // members that a layout does not set keep the command-line values.
    source_ = sourceStart_;
    result_ = resultStart_;
    status_ = input_.readPoint(source_);
  } while (status_ == status::kComment || status_ == status::kBlankLine);
  return status_ != status::kEnd;
}

bool TransformationRun::runPipeline() {
  geoidMissing_ = false;
  const bool shiftGridFound =
      record_.transfoType != kGridTransformation ||
      installShiftGrid(choices_, context_, source_, result_.sys, gridCandidates_);
  if (!shiftGridFound) {
    setStatus(msg::kNoShiftGrid);
    message_ = status_ + " !";
  }
  const int geoid = installGeoidGrid(choices_, context_, record_.transfoType, source_, result_,
                                     status_, initialStatus_, gridCandidates_);
  // A file line that could not be read, or a point that no shift grid
  // covers, keeps its failure: it is not converted.
  if (!shiftGridFound || (record_.mode == kFileMode && status_ != status::kOk)) return false;
  // Without a geoid grid of its vertical system over the point, its height
  // and altitude are not converted into one another. (A request whose
  // output needs that without a vertical system was refused before.)
  geoidMissing_ = geoid == kNoGridCovers || geoid == kNoGridListed;
  checkSourceZones();
  // A point outside the zones of its input is converted all the same, with
  // its warning: only a failed conversion leaves it without values.
  if (convertAndCheckResult()) return true;
  geoidMissing_ = false;
  message_ = status_ + " !";
  return false;
}

void TransformationRun::checkSourceZones() {
  // A geographic source is located as it stands; any other by its
  // geographic form, which the conversion then starts from.
  const CCoor* located = &source_;
  sourceGeographic_.type = 0;
  if (source_.type != CCoor::kGeographic) {
    sourceGeographic_ = source_;
    const CSysCoor& sys = sourceGeographic_.sys;
    const PreparedProjection* method = choices_.projectionOn(sys.projection, ellipsoidOf(sys));
    if (sourceGeographic_.toGeographic(method) == CCoor::kOk) located = &sourceGeographic_;
  }
  int failure = zoneFailure(*located, record_.coordType1, msg::kInputOutsideProjectionZone,
                            msg::kInputOutsideSystemZone);
  if (failure != 0) setStatus(failure);
}

int TransformationRun::zoneFailure(const CCoor& point, int coordType, int outsideProjection,
                                   int outsideSystem) const {
  const Catalog& catalog = catalog_;
  // A point of the input or the output system is located among that
  // system's zones alone; any other among the catalog's whole lists.
  const SideZones* own = point.sys.system == inputZones_.ofSystem.system()    ? &inputZones_
                             : point.sys.system == outputZones_.ofSystem.system() ? &outputZones_
                                                                                  : nullptr;
  if (coordType == CCoor::kProjected &&
      (own != nullptr
           ? own->ofProjections.locate(point)
           : CZone::locate(point, catalog.projectionZones)) != CZone::kInProjectionZone) {
    return outsideProjection;
  }
  const int inSystem =
      own != nullptr ? own->ofSystem.locate(point) : CZone::locate(point, catalog.systemZones);
  return inSystem == CZone::kOutside ? outsideSystem : 0;
}

bool TransformationRun::convertAndCheckResult() {
  // The conversion starts from the geographic form that the zone checks of
  // the source made: the same computation it would otherwise make again.
  CCoor& from = sourceGeographic_.type == CCoor::kGeographic ? sourceGeographic_ : source_;
  resultGeographic_.type = 0;
  const int conversion =
      record_.transfoType == kGridTransformation
          ? convertWithGrid(choices_, from, result_, context_.geoidGrid, context_.shiftGrid,
                            &resultGeographic_)
          : convertStandard(choices_, from, result_, context_.geoidGrid, &resultGeographic_);
  if (conversion != CCoor::kOk || !holdsFiniteValues(result_)) {
    setStatus(conversion == kNoTransformation ? msg::kNoTransformation
              : conversion == kNoShiftValues  ? msg::kNoShiftGrid
                                              : msg::kOutsideProjectionDomain);
    return false;
  }
  // A geoid grid that covers the point by its extent but gives no
  // undulation there leaves height and altitude as they came.
  if (result_.geoidPrecision == kOutsideGeoidGrids) geoidMissing_ = true;
  // A vertical value that the output shows and no undulation gave would be
  // a number made up: the point is not converted.
  if (geoidMissing_ && verticalToCompute_ != CCoor::kNoVertical) {
    setStatus(msg::kNoGeoidGrid);
    return false;
  }
  // Nor is a point whose convergence and linear alteration, which its line
  // writes (withScale), have no finite value there (a cone's apex, a pole).
  if (result_.type == CCoor::kProjected && result_.withScale && !result_.scaleComputed) {
    setStatus(msg::kNoScale);
    return false;
  }
  result_.convergence = convertAngle(result_.convergence, result_.convergenceUnit, record_.unit2);
  result_.convergenceUnit = record_.unit2;
  // The result is located by its geographic position: the point that was
  // projected for a projected result, the result itself brought back to
  // geographic otherwise.
  const CCoor* located = &result_;
  if (resultGeographic_.type == CCoor::kGeographic) {
    located = &resultGeographic_;
  } else if (result_.type != CCoor::kGeographic) {
    resultGeographic_.assignPosition(result_);
    resultGeographic_.toGeographic();
    if (resultGeographic_.type == CCoor::kGeographic) located = &resultGeographic_;
  }
  int failure = zoneFailure(*located, record_.coordType2, msg::kOutputOutsideProjectionZone,
                            msg::kOutputOutsideSystemZone);
  // A warning about the input stays: it is the first thing the user must know.
  if (failure != 0 && status_ == status::kOk) setStatus(failure);
  return true;
}

void TransformationRun::setStatus(int messageId) { status_ = text(messageId); }

const std::string& TransformationRun::text(int id) {
  auto found = texts_.find(id);
  if (found == texts_.end()) {
    // A message missing from the resources ends the process: the lines
    // streamed so far reach standard output.
    output_.flush();
    found = texts_.emplace(id, fetchText(id)).first;
  }
  return found->second;
}

}  // namespace lorvi
