#include "engine/output_file.h"

#include "app/message_ids.h"
#include "app/message_resources.h"
#include "app/vocabulary.h"
#include "engine/file_layouts.h"
#include "engine/point_status.h"
#include "engine/report_date.h"
#include "engine/text_format.h"

namespace lorvi {

const std::string kZoneWarningStart = "Vous êtes hors de la zone d'application";

namespace {

constexpr const char* kWarningLine = "* ATTENTION!!! ligne suivante : ";
constexpr const char* kErrorLine = "* ERREUR!!! Sur cette ligne du fichier d'entrée : ";
constexpr const char* kPrecisionSeparator = " \t\t ";

bool isZoneWarning(const std::string& status) {
  return status.compare(0, kZoneWarningStart.size(), kZoneWarningStart) == 0;
}

template <class Record>
std::string nameOf(const Record* record) {
  return record != nullptr ? record->name : std::string();
}

// The lines describing one side of the conversion: its system, its
// coordinate type and what that type depends on.
std::string systemDescription(const CCoor& point) {
  using vocabulary::textOf;
  const CReg* system = point.sys.system;
  const CElg* ellipsoid = system != nullptr ? system->ellipsoid : nullptr;
  std::string text = messageText(msg::kHeaderSystem) + nameOf(system) + "\n";
  text += messageText(msg::kHeaderCoordinateType);
  text += textOf(vocabulary::kCoordinateTypeNames, point.type);
  text += "\n";
  if (point.type == CCoor::kProjected) {
    text += messageText(msg::kHeaderEllipsoid) + nameOf(ellipsoid) + "\n";
    text += messageText(msg::kHeaderProjection) + nameOf(point.sys.projection) + "\n";
  } else if (point.type == CCoor::kGeographic) {
    text += messageText(msg::kHeaderEllipsoid) + nameOf(ellipsoid) + "\n";
    const CLgo* meridian = system != nullptr ? system->meridian : nullptr;
    text += messageText(msg::kHeaderMeridian) + nameOf(meridian) + "\n";
    text += messageText(msg::kHeaderUnit);
    text += textOf(vocabulary::kAngleUnitNames, point.unit);
    text += "\n";
  }
  return text;
}

}  // namespace

Out_Fic::Out_Fic(const std::string& name) : std::ofstream(name, std::ios::trunc), openedName(name) {}

std::string Out_Fic::reportHeader(const CCoor& source, const CCoor& result,
                                  int transfoType) const {
  std::string header = "*" + dateLine() + "\n";
  header += messageText(msg::kHeaderTransformationBefore);
  header += vocabulary::textOf(vocabulary::kTransformationTypeNames, transfoType);
  header += messageText(msg::kHeaderTransformationAfter) + "\n";
  header += systemDescription(source);
  header += "\n" + systemDescription(result);
  const CRea* vertical = result.sys.vertical;
  std::string verticalName = vertical != nullptr && vertical->code != 0 ? vertical->name : "";
  header += "\n" + messageText(msg::kHeaderVerticalSystem) + verticalName + "\n\n";
  return header;
}

void Out_Fic::writeResult(const CCoor& source, const CCoor& result, int transfoType,
                          const std::string& status, bool withConvergence) {
  if (lineCount == 0 && verboseReport) {
    line_ = reportHeader(source, result, transfoType);
    writeLine();
    line_.clear();
    writeLine();
    line_ = columnHeader(formatCode, result, withConvergence);
    writeLine();
    lineCount = 1;
  }
  if (status != status::kOk) {
    bool warning = isZoneWarning(status);
    line_ = warning ? kWarningLine : kErrorLine;
    line_ += status;
    writeLine();
    ++lineCount;
    if (!warning) return;
  }
  line_.clear();
  appendValueLine(result, withConvergence);
  writeLine();
  ++lineCount;
}

void Out_Fic::appendValueLine(const CCoor& result, bool withConvergence) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return;
  if (fileLayout->named) appendFormatted(line_, "%20s", result.pointName.c_str());
  double third = fileLayout->thirdIsAltitude ? result.altitude : result.height;
  switch (fileLayout->coordinateType) {
    case CCoor::kCartesian:
      appendFormatted(line_, " %12.3lf %12.3lf %8.3lf", result.x, result.y, result.z);
      break;
    case CCoor::kGeographic: {
      formatAngles(result, longitudeText_, latitudeText_);
      const std::string& firstAngle = fileLayout->latitudeFirst ? latitudeText_ : longitudeText_;
      const std::string& secondAngle = fileLayout->latitudeFirst ? longitudeText_ : latitudeText_;
      line_ += ' ';
      line_ += firstAngle;
      line_ += ' ';
      line_ += secondAngle;
      appendFormatted(line_, " %8.3lf", third);
      break;
    }
    default:
      appendFormatted(line_, "   %12.3lf   %12.3lf   %8.3lf", result.easting, result.northing,
                      third);
      // Height layouts always carry the convergence columns, altitude
      // layouts only in verbose runs.
      if (withConvergence && (verboseReport || !fileLayout->thirdIsAltitude)) {
        appendFormatted(line_, "   %12.6lf   %8.1lf", result.convergence,
                        result.linearAlteration);
      }
      break;
  }
  if (verboseReport) {
    line_ += kPrecisionSeparator;
    line_ += precisionText(result.transfoPrecision);
    line_ += kPrecisionSeparator;
    line_ += precisionText(result.geoidPrecision);
  }
}

void Out_Fic::writeEnd(const std::string& marker) {
  line_ = "* " + marker + " " + dateLine();
  writeLine();
}

void Out_Fic::writeLine() {
  line_ += '\n';
  write(line_.data(), static_cast<std::streamsize>(line_.size()));
  flush();
}

}  // namespace lorvi
