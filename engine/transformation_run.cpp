#include "engine/transformation_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/file_layouts.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"
#include "text/console_text.h"
#include "text/formatted.h"
#include "engine/file_mode.h"
#include "engine/grid_selection.h"
#include "engine/point_conversion.h"
#include "engine/point_printer.h"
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

}  // namespace

bool runTransformation(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                       std::string& message) {
  TransformationRun run(catalog, context, std::move(record), message);
  const bool done = run.execute();
  context.exitStatus = run.exitStatus();
  return done;
}

TransformationRun::TransformationRun(const Catalog& catalog, EngineContext& context,
                                     CLorviCommandLine record, std::string& message)
    : catalog_(catalog),
      context_(context),
      record_(std::move(record)),
      message_(message),
      messages_(*context.messages) {
  output_.messages = &messages_;
}

bool TransformationRun::execute() {
  output_.verboseReport = record_.verbose;
  output_.utf8Text = record_.utf8Output;
  if (!acceptRequest() || !prepareGrids()) return false;
  if (record_.mode == kFileMode &&
      !openCoordinateFiles(record_, context_.workingDirectory, messages_, input_, output_,
                           message_)) {
    exitStatus_ = exit_status::kRefused;
    return false;
  }
  if (record_.verbose) printOnConsole(stdout, consoleText(text(msg::kInitialPointStatus)));
  setUpPoints();
  const bool converted = record_.mode == kFileMode ? runFileMode() : runPointMode();
  std::fflush(stdout);
  return converted;
}

bool TransformationRun::acceptRequest() {
  if (record_.currentOption == CLorviCommandLine::kNotice) {
    printOnConsole(stdout, "\n" + consoleText(record_.notice) + "\n");
    return false;
  }
  record_.applyEpsgProjections();
  record_.deriveVerticalType();
  std::string report;
  bool accepted = record_.check(report, catalog_);
  if (!accepted) {
    printOnConsole(stderr, consoleText(report));
    exitStatus_ = exit_status::kRefused;
  } else if (record_.verbose) {
    printOnConsole(stdout, consoleText(report));
  }
  // A vertical value given without -alt is used but not printed: the user
  // is told once, so that its absence from the result is no surprise.
  const char* unprinted = accepted ? record_.verticalGivenWithoutType() : nullptr;
  if (unprinted != nullptr) {
    const std::string warning =
        formatted("-%s : %s\n", unprinted, text(msg::kVerticalWithoutAlt).c_str());
    printOnConsole(stderr, consoleText(warning));
  }
  return accepted;
}

bool TransformationRun::prepareGrids() {
  const GridRequest request{record_.sys1, record_.sys2, record_.verticalSystem,
                            record_.verticalType, record_.transfoType == kGridTransformation};
  const std::string problem =
      ownGrids_.prepare(catalog_, context_.programDirectory, context_.gridLoading, request,
                        messages_, context_.gridNotices);
  if (problem.empty()) return true;
  // Nothing is converted, nothing written: the run stops as a start would.
  message_ = problem;
  exitStatus_ = exit_status::kStartFailure;
  return false;
}

void TransformationRun::setUpPoints() {
  const Catalog& catalog = catalog_;
  inputSystem_.setUp(catalog, record_.sys1, record_.verticalSystem, record_.projection1,
                     record_.meridian1);
  outputSystem_.setUp(catalog, record_.sys2, record_.verticalSystem, record_.projection2,
                      record_.meridian2);
  if (!record_.unit1) record_.unit1 = unit::kDegrees;
  if (!record_.unit2) record_.unit2 = unit::kDegrees;
  const CLorviCommandLine& r = record_;
  sourceStart_ = CCoor::in(inputSystem_, r.coordType1, *r.unit1);
  sourceStart_.x = r.x;
  sourceStart_.y = r.y;
  sourceStart_.z = r.z;
  sourceStart_.longitude = r.lon;
  sourceStart_.latitude = r.lat;
  sourceStart_.height = r.he;
  sourceStart_.easting = r.E;
  sourceStart_.northing = r.N;
  sourceStart_.altitude = r.H;
  sourceStart_.verticalType = r.sourceVerticalType();
  resultStart_ = CCoor::in(outputSystem_, r.coordType2, *r.unit2);
  resultStart_.verticalType = r.verticalType;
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
                   warnings(), text(msg::kConsoleWarning));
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
  if (record_.verbose && !filesFailed()) output_.writeEnd();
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
      const std::string line =
          notConvertedText(messages_, notConverted_, convertedCount_ + flaggedCount_);
      printOnConsole(stderr, consoleText(line + "\n"));
    }
    return;
  }
  message_ = summaryText(messages_, record_.inputFile, record_.outputFile, convertedCount_,
                         flaggedCount_, notConverted_);
  printOnConsole(stdout, consoleText(message_));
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
  if (outcome_ == PointOutcome::kOk && !geoidMissing_) {
    ++convertedCount_;
  } else {
    ++flaggedCount_;
  }
  if (writesErrorLine(outcome_)) notConverted_.add(input_.lineNumber);
  output_.writeResult(source_, result_, record_.transfoType, outcome_, true, geoidMissing_);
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

std::vector<std::string> TransformationRun::warnings() const {
  std::vector<std::string> list;
  if (outcome_ != PointOutcome::kOk) list.push_back(outcomeText(messages_, outcome_));
  if (geoidMissing_) list.push_back(outcomeText(messages_, PointOutcome::kNoGeoidGrid));
  return list;
}

bool TransformationRun::readNextPoint() {
  do {
    // The systems and the points start again from the command line: the
    // members that a layout does not set keep the command-line values.
    source_ = sourceStart_;
    result_ = resultStart_;
    outcome_ = input_.readPoint(source_);
  } while (holdsNoPoint(outcome_));
  return outcome_ != PointOutcome::kEndOfFile;
}

bool TransformationRun::runPipeline() {
  geoidMissing_ = false;
  // A file line that could not be read keeps its failure: it is not converted.
  if (record_.mode == kFileMode && outcome_ != PointOutcome::kOk) return false;
  checkSourceZones();
  // A point outside the zones of its input is converted all the same, with
  // its warning: only a failed conversion leaves it without values.
  if (convertAndCheckResult()) return true;
  geoidMissing_ = false;
  message_ = outcomeText(messages_, outcome_) + " !";
  return false;
}

void TransformationRun::checkSourceZones() {
  // A geographic source is located as it stands; any other by its
  // geographic form, which the conversion then starts from.
  const CCoor* located = &source_;
  sourceGeographic_.type = CoordinateType::kNone;
  if (source_.type != CCoor::kGeographic) {
    sourceGeographic_ = source_;
    if (sourceGeographic_.toGeographic() == CCoor::kOk) located = &sourceGeographic_;
  }
  const PointOutcome failure =
      zoneFailure(*located, record_.coordType1, PointOutcome::kInputOutsideProjectionZone,
                  PointOutcome::kInputOutsideSystemZone);
  if (failure != PointOutcome::kOk) outcome_ = failure;
}

PointOutcome TransformationRun::zoneFailure(const CCoor& point, CoordinateType coordType,
                                            PointOutcome outsideProjection,
                                            PointOutcome outsideSystem) const {
  const Catalog& catalog = catalog_;
  // A point of the input or the output system is located among that
  // system's zones alone; any other among the catalog's whole lists.
  const SideZones* own = point.sys.system == inputZones_.ofSystem.system()    ? &inputZones_
                             : point.sys.system == outputZones_.ofSystem.system() ? &outputZones_
                                                                                  : nullptr;
  if (coordType == CCoor::kProjected &&
      (own != nullptr
           ? own->ofProjections.locate(point)
           : CZone::locate(point, catalog.projectionZones)) != ZoneLocation::kInProjectionZone) {
    return outsideProjection;
  }
  const ZoneLocation inSystem =
      own != nullptr ? own->ofSystem.locate(point) : CZone::locate(point, catalog.systemZones);
  return inSystem == ZoneLocation::kOutside ? outsideSystem : PointOutcome::kOk;
}

bool TransformationRun::convertAndCheckResult() {
  // The conversion starts from the geographic form that the zone checks of
  // the source made: the same computation it would otherwise make again.
  CCoor& from = sourceGeographic_.type == CCoor::kGeographic ? sourceGeographic_ : source_;
  resultGeographic_.type = CoordinateType::kNone;
  GeoidUse geoid = GeoidUse::kNotAsked;
  const PointOutcome conversion =
      record_.transfoType == kGridTransformation
          ? convertWithGrid(choices_, from, result_, *grids_, geoid, &resultGeographic_)
          : convertStandard(choices_, from, result_, *grids_, geoid, &resultGeographic_);
  if (conversion != PointOutcome::kOk || !holdsFiniteValues(result_)) {
    // Values that are no numbers leave the point outside the domain of the
    // projection that gave them.
    outcome_ =
        conversion != PointOutcome::kOk ? conversion : PointOutcome::kOutsideProjectionDomain;
    return false;
  }
  // Without a geoid grid of its vertical system that gives an undulation at
  // the point, its height and altitude are not converted into one another.
  // (A request whose output needs that without a vertical system was
  // refused before.)
  geoidMissing_ = geoid == GeoidUse::kNoneListed || geoid == GeoidUse::kNoneCovers;
  // A vertical value that the output shows and no undulation gave would be
  // a number made up: the point is not converted.
  if (geoidMissing_ && verticalToCompute_ != VerticalType::kNone) {
    outcome_ = PointOutcome::kNoGeoidGrid;
    return false;
  }
  // Nor is a point whose convergence and linear alteration, which its line
  // writes (withScale), have no finite value there (a cone's apex, a pole).
  if (result_.type == CCoor::kProjected && result_.withScale && !result_.scaleComputed) {
    outcome_ = PointOutcome::kNoScale;
    return false;
  }
  result_.convergence = convertAngle(result_.convergence, result_.convergenceUnit, *record_.unit2);
  result_.convergenceUnit = *record_.unit2;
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
  const PointOutcome failure =
      zoneFailure(*located, record_.coordType2, PointOutcome::kOutputOutsideProjectionZone,
                  PointOutcome::kOutputOutsideSystemZone);
  // A warning about the input stays: it is the first thing the user must know.
  if (failure != PointOutcome::kOk && outcome_ == PointOutcome::kOk) outcome_ = failure;
  return true;
}

}  // namespace lorvi
