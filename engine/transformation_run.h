// One call of the transformation engine: the request checked, the files
// opened, and every point taken through the pipeline — grids, zones of
// validity, conversion — to the console or the output file.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "engine/command_line.h"
#include "engine/engine_context.h"
#include "engine/file_mode.h"
#include "engine/grid_selection.h"
#include "engine/input_file.h"
#include "engine/output_file.h"
#include "engine/point_outcome.h"
#include "engine/transformation_choices.h"

namespace lorvi {

// Runs the engine on `record` with the catalog and the context given; false
// when the request or the set-up failed, `message` then telling why.
bool runTransformation(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                       std::string& message);

class ProgressBar;

class TransformationRun {
 public:
  TransformationRun(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                    std::string& message);
  TransformationRun(const TransformationRun&) = delete;
  TransformationRun& operator=(const TransformationRun&) = delete;

  // Converts the point of the command line or every point of the input file.
  // False when the request or the set-up failed; then nothing was converted.
  bool execute();
  // The status the process ends with: 0, 2 when the request was refused or
  // its point (point mode) could not be converted, 3 when a file was
  // converted but some of its points could not be, 4 when a read or a write
  // of file mode failed.
  int exitStatus() const { return exitStatus_; }

 private:
  static constexpr int kFileMode = CLorviCommandLine::kFileMode;
  static constexpr int kGridTransformation = CLorviCommandLine::kGridTransformation;
  // The input position is asked for after this many points (a system call).
  static constexpr long long kPointsPerProgressUpdate = 4096;
  // Input files of this many lines or more are converted on several threads.
  static constexpr long long kThreadsMinimumLines = 100000;
  // Points converted by the run itself before its workers start: the report
  // header is then written. Kept small: the workers wait for them.
  static constexpr long long kPointsBeforeThreads = 256;
  // Bytes of input read at once and handed to a worker, rounded up to a line.
  static constexpr size_t kChunkBytes = size_t{1} << 18;
  struct Worker;

  bool acceptRequest();
  // Opens the grids that the request may use; false, with the message of the
  // grid that cannot be used, when one of them cannot.
  bool prepareGrids();
  void setUpPoints();
  // False when the point could not be converted.
  bool runPointMode();
  // False when a read or a write failed: the output file was not produced.
  bool runFileMode();
  // True, with the run stopped, once reading the input or writing the output
  // has failed.
  bool filesFailed() const;
  // Puts the output file in place, or reports the first read or write that
  // failed (message and status) and leaves no output file: false then.
  bool finishFiles();
  // The number of threads for the input file: 1 unless it is a named file
  // of at least kThreadsMinimumLines lines.
  int threadsForInput() const;
  // The input file's path from the working directory.
  std::string inputPath() const;
  // Converts the rest of the input file on `threads` workers of their own
  // state, writing their lines in input order.
  void convertInParallel(int threads, ProgressBar& progress);
  // Makes this run a worker of `owner`: the same request, and points and
  // counts of its own.
  void startAsWorkerOf(TransformationRun& owner);
  // Reads whole lines of the input file, about kChunkBytes; false at the end.
  bool readChunk(std::string& lines);
  // Converts every point of `lines`, the first of which is input line
  // `firstLine`, into `text`, the lines of the output file.
  void convertLines(const std::string& lines, long long firstLine, std::string& text);
  // The end of a file-mode run: the summary (verbose), or the line naming
  // the points that were not converted, and the status that says so.
  void finishFileMode();
  // Converts the point just read and writes its lines.
  void convertPoint();
  // Reads the next line that holds a point; false at the end of the file.
  bool readNextPoint();
  // Takes the current point through the grid steps, the zone checks and the
  // conversion; false when the point could not be converted.
  bool runPipeline();
  void checkSourceZones();
  // False, with the outcome of the failure, when the conversion failed.
  bool convertAndCheckResult();
  // The texts of the warnings of a converted point (point mode): its
  // outcome when not kOk, and the missing geoid.
  std::vector<std::string> warnings() const;
  // The outcome of the first zone check that `point` fails, kOk when it
  // lies in the zones of its projection (projected points) and system.
  PointOutcome zoneFailure(const CCoor& point, CoordinateType coordType,
                           PointOutcome outsideProjection, PointOutcome outsideSystem) const;
  const std::string& text(int id) const { return messages_.text(id); }

  const Catalog& catalog_;
  // The transformations of this run's pairs of systems, looked up once.
  TransformationChoices choices_{catalog_};
  EngineContext& context_;
  CLorviCommandLine record_;
  std::string& message_;
  // The texts of the messages, read once by the program.
  const MessageTable& messages_;
  PointOutcome outcome_ = PointOutcome::kOk;
  In_Fic input_;
  Out_Fic output_;
  CSysCoor inputSystem_;
  CSysCoor outputSystem_;
  // Every point starts from the command-line values.
  CCoor sourceStart_;
  CCoor resultStart_;
  CCoor source_;
  CCoor result_;
  // The geographic forms of the two points, located in the zones (the
  // source's whole, as the conversion starts from it; the result's position).
  CCoor sourceGeographic_;
  CCoor resultGeographic_;
  // The zones of validity of the input and the output system and of their
  // projections, taken once per run from the catalog's lists.
  struct SideZones {
    SystemZones ofSystem;
    SystemZones ofProjections;
  };
  SideZones inputZones_;
  SideZones outputZones_;
  // The grids of the request, opened before the first point; the workers of
  // a large file read those of the run that started them.
  RequestGrids ownGrids_;
  const RequestGrids* grids_ = &ownGrids_;
  bool geoidMissing_ = false;
  // The vertical value that the output shows besides the one given, which
  // a point without geoid cannot have (VerticalType::kNone when none).
  VerticalType verticalToCompute_ = VerticalType::kNone;
  int exitStatus_ = 0;
  long long convertedCount_ = 0;
  long long flaggedCount_ = 0;
  NotConvertedPoints notConverted_;
  // Held while the lines of a chunk are written, and by a worker that flushes
  // them before opening a grid.
  std::mutex outputMutex_;
  // Set by the thread that writes a chunk when the write fails: no more
  // chunks are read.
  std::atomic<bool> writeFailed_{false};
};

}  // namespace lorvi
