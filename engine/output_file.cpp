#include "engine/output_file.h"

#include <cerrno>
#include <exception>

#include "engine/csv_fields.h"
#include "engine/file_layouts.h"
#include "engine/number_text.h"
#include "engine/report_date.h"
#include "engine/standard_streams.h"
#include "grid/precision_classes.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"
#include "text/vocabulary.h"
#include "text/windows1252.h"

namespace lorvi {

namespace {

constexpr const char* kPrecisionSeparator = " \t\t ";
constexpr std::string_view kPlaneSeparator = "   ";
// Columns of value lines: "%20s" names, "%12.3lf" coordinates, "%8.3lf"
// heights, "%12.6lf" convergences and "%8.1lf" linear alterations.
constexpr size_t kNameWidth = 20;
constexpr int kLengthWidth = 12;
constexpr int kLengthDecimals = 3;
constexpr int kHeightWidth = 8;
constexpr int kConvergenceWidth = 12;
constexpr int kConvergenceDecimals = 6;
constexpr int kAlterationWidth = 8;
constexpr int kAlterationDecimals = 1;

// The text of precision class `code`; empty for a code without one.
const std::string& precisionText(const MessageTable& messages, int code) {
  return vocabulary::nameText(messages, precisionMessage(code));
}

template <class Record>
std::string nameOf(const Record* record) {
  return record != nullptr ? record->name : std::string();
}

// The lines describing one side of the conversion: its system, its
// coordinate type and what that type depends on.
std::string systemDescription(const MessageTable& messages, const CCoor& point) {
  const CReg* system = point.sys.system;
  const CElg* ellipsoid = system != nullptr ? system->ellipsoid : nullptr;
  std::string text = messages.text(msg::kHeaderSystem) + nameOf(system) + "\n";
  text += messages.text(msg::kHeaderCoordinateType);
  text += vocabulary::nameOf(messages, vocabulary::kCoordinateTypeNameIds, numberOf(point.type));
  text += "\n";
  if (point.type == CCoor::kProjected) {
    text += messages.text(msg::kHeaderEllipsoid) + nameOf(ellipsoid) + "\n";
    text += messages.text(msg::kHeaderProjection) + nameOf(point.sys.projection) + "\n";
  } else if (point.type == CCoor::kGeographic) {
    text += messages.text(msg::kHeaderEllipsoid) + nameOf(ellipsoid) + "\n";
    const CLgo* meridian = system != nullptr ? system->meridian : nullptr;
    text += messages.text(msg::kHeaderMeridian) + nameOf(meridian) + "\n";
    text += messages.text(msg::kHeaderUnit);
    text += angleUnitName(messages, point.unit);
    text += "\n";
  }
  return text;
}

}  // namespace

Out_Fic::~Out_Fic() {
  // Unwound by an exception, the run did not reach its end: what was written
  // is no whole file.
  if (buffer_ != nullptr && good() && std::uncaught_exceptions() == 0) {
    finish();
  } else {
    abandon();
  }
}

void Out_Fic::openNamed(const std::string& name) { attach(target_.open(name)); }

bool Out_Fic::openDescriptor(int descriptor) {
  const int copy = platform::duplicateDescriptor(descriptor);
  attach(copy);
  return copy >= 0;
}

void Out_Fic::attach(int descriptor) {
  error_ = descriptor < 0 ? errno : 0;
  attachDescriptor(*this, buffer_, descriptor, kCoordinateBufferBytes);
}

bool Out_Fic::finish() {
  if (buffer_ == nullptr) return false;
  flush();
  // A temporary file must be on the disk before it takes the place of the
  // previous one: a crash then leaves one or the other, whole.
  bool done = good() && buffer_->close(!target_.direct());
  error_ = buffer_->error();
  if (done && !target_.commit()) {
    error_ = errno;
    done = false;
  }
  if (!done) abandon();
  // Closed: the stream writes nothing more.
  buffer_.reset();
  std::ios::rdbuf(nullptr);
  return done;
}

void Out_Fic::abandon() {
  target_.abandon();
  if (buffer_ != nullptr) setstate(std::ios::badbit);
}

int Out_Fic::error() const {
  if (error_ != 0 || buffer_ == nullptr) return error_;
  return buffer_->error();
}

Out_Fic::Out_Fic(const std::string& name) : openedName(name) { openNamed(name); }

std::string Out_Fic::reportHeader(const CCoor& source, const CCoor& result, int transfoType) const {
  std::string header = "*" + dateLine(*messages) + "\n";
  header += messages->text(msg::kHeaderTransformationBefore);
  header += vocabulary::nameOf(*messages, vocabulary::kTransformationTypeNameIds, transfoType);
  header += messages->text(msg::kHeaderTransformationAfter) + "\n";
  header += systemDescription(*messages, source);
  header += "\n" + systemDescription(*messages, result);
  const CRea* vertical = result.sys.vertical;
  std::string verticalName = vertical != nullptr && vertical->code != 0 ? vertical->name : "";
  header += "\n" + messages->text(msg::kHeaderVerticalSystem) + verticalName + "\n\n";
  return header;
}

void Out_Fic::writeResult(const CCoor& source, const CCoor& result, int transfoType,
                          PointOutcome outcome, bool withConvergence, bool geoidMissing) {
  if (csv) {
    writeCsvResult(source, result, outcome, geoidMissing);
    return;
  }
  if (lineCount == 0 && verboseReport) {
    line_ = reportHeader(source, result, transfoType);
    writeLine();
    line_.clear();
    writeLine();
    line_ = columnHeader(*messages, formatCode, result, withConvergence);
    writeLine();
    lineCount = 1;
  }
  const std::string& warningStart = messages->text(msg::kWarningLineStart);
  if (outcome != PointOutcome::kOk) {
    const bool error = writesErrorLine(outcome);
    line_ = error ? messages->text(msg::kErrorLineStart) : warningStart;
    line_ += outcomeText(*messages, outcome);
    writeLine();
    ++lineCount;
    if (error) return;
  }
  if (geoidMissing) {
    line_ = warningStart + outcomeText(*messages, PointOutcome::kNoGeoidGrid);
    writeLine();
    ++lineCount;
  }
  line_.clear();
  appendValueLine(result, withConvergence);
  writeLine();
  ++lineCount;
}

void Out_Fic::appendValueLine(const CCoor& result, bool withConvergence) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return;
  if (fileLayout->named) {
    // "%20s": right-aligned, a longer name written whole.
    if (result.pointName.size() < kNameWidth)
      line_.append(kNameWidth - result.pointName.size(), ' ');
    line_ += result.pointName;
  }
  double third = fileLayout->thirdIsAltitude ? result.altitude : result.height;
  switch (fileLayout->coordinateType) {
    case CCoor::kCartesian:
      appendColumn(" ", result.x, kLengthWidth, kLengthDecimals);
      appendColumn(" ", result.y, kLengthWidth, kLengthDecimals);
      appendColumn(" ", result.z, kHeightWidth, kLengthDecimals);
      break;
    case CCoor::kGeographic: {
      formatAngles(result, longitudeText_, latitudeText_);
      const std::string& firstAngle = fileLayout->latitudeFirst ? latitudeText_ : longitudeText_;
      const std::string& secondAngle = fileLayout->latitudeFirst ? longitudeText_ : latitudeText_;
      line_ += ' ';
      line_ += firstAngle;
      line_ += ' ';
      line_ += secondAngle;
      appendColumn(" ", third, kHeightWidth, kLengthDecimals);
      break;
    }
    default:
      appendColumn(kPlaneSeparator, result.easting, kLengthWidth, kLengthDecimals);
      appendColumn(kPlaneSeparator, result.northing, kLengthWidth, kLengthDecimals);
      appendColumn(kPlaneSeparator, third, kHeightWidth, kLengthDecimals);
      if (withConvergence && writesScale()) {
        appendColumn(kPlaneSeparator, result.convergence, kConvergenceWidth, kConvergenceDecimals);
        appendColumn(kPlaneSeparator, result.linearAlteration, kAlterationWidth,
                     kAlterationDecimals);
      }
      break;
  }
  if (verboseReport) {
    line_ += kPrecisionSeparator;
    line_ += precisionText(*messages, result.transfoPrecision);
    line_ += kPrecisionSeparator;
    line_ += precisionText(*messages, result.geoidPrecision);
  }
}

void Out_Fic::writeCsvResult(const CCoor& source, const CCoor& result, PointOutcome outcome,
                             bool geoidMissing) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return;
  if (lineCount == 0) {
    line_ = csvHeader(formatCode);
    writeLine();
    lineCount = 1;
  }
  std::string message = outcomeText(*messages, outcome);
  if (geoidMissing) {
    message += (message.empty() ? "" : " / ") + outcomeText(*messages, PointOutcome::kNoGeoidGrid);
  }
  const bool converted = !writesErrorLine(outcome);
  const bool cartesian = fileLayout->coordinateType == CCoor::kCartesian;
  double values[3] = {result.x, result.y, result.z};
  int decimals[3] = {kLengthDecimals, kLengthDecimals, kLengthDecimals};
  if (fileLayout->coordinateType == CCoor::kGeographic) {
    const double first = fileLayout->latitudeFirst ? result.latitude : result.longitude;
    const double second = fileLayout->latitudeFirst ? result.longitude : result.latitude;
    values[0] = first;
    values[1] = second;
    decimals[0] = decimals[1] = angleDecimals(result.unit);
  } else if (!cartesian) {
    values[0] = result.easting;
    values[1] = result.northing;
  }
  if (!cartesian) values[2] = fileLayout->thirdIsAltitude ? result.altitude : result.height;
  line_.clear();
  // The name as read: a point not converted keeps its row and its name.
  if (fileLayout->named) line_ += csv::field(source.pointName) + csv::kSeparator;
  for (int k = 0; k < 3; ++k) {
    if (converted) line_ += csv::decimalComma(values[k], decimals[k]);
    line_ += csv::kSeparator;
  }
  line_ += csv::field(message);
  writeLine();
  ++lineCount;
}

bool Out_Fic::writesScale() const {
  const FileLayout* layout = layoutOf(formatCode);
  return layout == nullptr || verboseReport || !layout->thirdIsAltitude;
}

void Out_Fic::appendColumn(std::string_view separator, double value, int width, int decimals) {
  appendFixed(line_, value, width, decimals, separator);
}

void Out_Fic::writeEnd() {
  // A spreadsheet holds rows of points only.
  if (csv) return;
  line_ = "* " + outcomeText(*messages, PointOutcome::kEndOfFile) + " " + dateLine(*messages);
  writeLine();
  flush();
}

void Out_Fic::writeLine() {
  if (utf8Text) line_ = utf8FromWindows1252(line_);
  line_ += '\n';
  write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace lorvi
