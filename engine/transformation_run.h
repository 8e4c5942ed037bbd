// One call of the transformation engine: the request checked, the files
// opened, and every point taken through the pipeline — grids, zones of
// validity, conversion — to the console or the output file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "engine/command_line.h"
#include "engine/engine_context.h"
#include "engine/grid_selection.h"
#include "engine/input_file.h"
#include "engine/output_file.h"

namespace lorvi {

// Runs the engine on `record` with the catalog and the context given; false
// when the request or the set-up failed, `message` then telling why.
bool runTransformation(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                       std::string& message);

class TransformationRun {
 public:
  TransformationRun(const Catalog& catalog, EngineContext& context, CLorviCommandLine record,
                    std::string& message);
  TransformationRun(const TransformationRun&) = delete;
  TransformationRun& operator=(const TransformationRun&) = delete;

  // Converts the point of the command line or every point of the input file.
  // False when the request or the set-up failed; then nothing was converted.
  bool execute();
  // The status the process ends with: 0, or 2 when the request was refused
  // or its point (point mode) could not be converted.
  int exitStatus() const { return exitStatus_; }

 private:
  static constexpr int kPointMode = 0;
  static constexpr int kFileMode = 1;
  static constexpr int kGridTransformation = 2;  // -type 2; 1 is the standard one
  // Results of the geoid grid selection that leave height and altitude unconverted.
  static constexpr int kNoGeoidCovers = 0;
  static constexpr int kNoGeoidListed = -1;
  static constexpr int kNoVerticalSystem = -2;
  // The input position is asked for after this many points (a system call).
  static constexpr long long kPointsPerProgressUpdate = 4096;

  bool acceptRequest();
  void setUpPoints();
  // False when the point could not be converted.
  bool runPointMode();
  void runFileMode();
  // Reads the next line that holds a point; false at the end of the file.
  bool readNextPoint();
  // Takes the current point through the grid steps, the zone checks and the
  // conversion; false when the point could not be converted.
  bool runPipeline();
  void checkSourceZones();
  // False, with the status of the failure, when the conversion failed.
  bool convertAndCheckResult();
  // The warnings of a converted point: its status when not "OK", and the
  // missing geoid.
  std::vector<std::string> warnings();
  // File mode: the output layout holds an altitude for heights given, or a
  // height for altitudes given.
  bool outputAsksTheOtherVerticalValue() const;
  // The message of the first zone check that `point` fails, 0 when it
  // lies in the zones of its projection (projected points) and system.
  int zoneFailure(const CCoor& point, int coordType, int outsideProjection,
                  int outsideSystem) const;
  void setStatus(int messageId);
  // The text of message `id`, fetched once per run.
  const std::string& text(int id);

  const Catalog& catalog_;
  EngineContext& context_;
  CLorviCommandLine record_;
  std::string& message_;
  std::string status_;
  std::string initialStatus_;
  In_Fic input_;
  Out_Fic output_;
  CSysCoor inputSystem_;
  CSysCoor outputSystem_;
  // Every point starts from the command-line values.
  CCoor sourceStart_;
  CCoor resultStart_;
  CCoor source_;
  CCoor result_;
  // The geographic forms of the two points, located in the zones.
  CCoor sourceGeographic_;
  CCoor resultGeographic_;
  CZone zone_;
  GridCandidates gridCandidates_;
  bool geoidMissing_ = false;
  int exitStatus_ = 0;
  long long convertedCount_ = 0;
  long long flaggedCount_ = 0;
  std::map<int, std::string> texts_;
};

}  // namespace lorvi
