// The output coordinate file: one value line per converted point in one of the
// fourteen layouts, warning and error lines, and in verbose runs the report
// header, the column header and the end line. Lines go through the stream's
// buffer (a flush per line would cost a system call per point); the file is
// flushed by the end line, when it is closed, and by its writer before
// anything that may end the process.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "geodesy/coordinate.h"

namespace lorvi {

class Out_Fic : public std::ofstream {
 public:
  Out_Fic() = default;
  // Opens `name` for writing, emptying it.
  explicit Out_Fic(const std::string& name);

  // The file is closed, and its last lines written, while the buffer that
  // openNamed gave it lives.
  ~Out_Fic() override;

  // Opens the file `name` for writing, emptying it, with a buffer of
  // kCoordinateBufferBytes.
  void openNamed(const std::string& name);
  // Writes to the open `descriptor` (standard output) instead of a named
  // file; false when it cannot be used.
  bool openDescriptor(int descriptor);

  // Writes the lines of one point: the report and column headers before the
  // first line of a verbose run, then a warning line and the value line, or
  // the error line alone, as `status` says. A converted point with values
  // that were not computed has a warning line for each of `valueWarnings`
  // too, before its value line.
  void writeResult(const CCoor& source, const CCoor& result, int transfoType,
                   const std::string& status, bool withConvergence,
                   const std::vector<std::string>& valueWarnings = {});
  // True when the value lines of projected points carry the convergence and
  // the linear alteration: height layouts always, altitude layouts only in
  // verbose runs.
  bool writesScale() const;
  // The report header of a verbose run: date, transformation type, both
  // coordinate systems and the vertical system, each line ending with "\n".
  std::string reportHeader(const CCoor& source, const CCoor& result, int transfoType) const;
  // Writes the end line "* <marker> <date>" and flushes the file.
  void writeEnd(const std::string& marker);

  std::string openedName;
  std::int64_t lineCount = 0;
  int formatCode = 0;
  bool verboseReport = false;
  // The lines in UTF-8 (their Windows-1252 texts converted) instead of
  // Windows-1252.
  bool utf8Text = false;

 private:
  std::unique_ptr<std::streambuf> descriptorBuffer_;
  std::unique_ptr<char[]> fileBuffer_;
  void appendValueLine(const CCoor& result, bool withConvergence);
  void appendColumn(std::string_view separator, double value, int width, int decimals);
  // Writes the line being built with its newline.
  void writeLine();

  std::string line_;  // reused from line to line
  std::string longitudeText_;
  std::string latitudeText_;
};

// Zone warnings are told from other statuses by this beginning.
extern const std::string kZoneWarningStart;

}  // namespace lorvi
