// The output coordinate file: one value line per converted point in one of the
// fourteen layouts, warning and error lines, and in verbose runs the report
// header, the column header and the end line. Lines go through the stream's
// buffer (a flush per line would cost a system call per point). Every write
// is checked: after one fails the stream is bad and writes nothing more, and
// error() tells the system's reason. A named file appears only when finish()
// succeeds (see OutputTarget); until then the file it replaces is untouched.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "engine/descriptor_buffers.h"
#include "engine/output_target.h"
#include "catalog/coordinate.h"
#include "engine/point_outcome.h"

namespace lorvi {

class Out_Fic : public std::ofstream {
 public:
  Out_Fic() = default;
  // Opens `name` for writing, emptying it.
  explicit Out_Fic(const std::string& name);

  // Finishes the file as a closed stream would when every write succeeded;
  // otherwise the file it would replace is left as it was.
  ~Out_Fic() override;

  // Opens the file `name` for writing (under a temporary name when it is a
  // regular file), with a buffer of kCoordinateBufferBytes; on failure the
  // stream fails and error() tells why.
  void openNamed(const std::string& name);
  // Writes to the open `descriptor` (standard output) instead of a named
  // file; false when it cannot be used.
  bool openDescriptor(int descriptor);
  bool is_open() const { return buffer_ != nullptr; }
  // True when the file being replaced has other names (hard links), which
  // keep its previous bytes.
  bool replacesFileWithOtherNames() const { return target_.replacesFileWithOtherNames(); }

  // Writes what is left, closes the file and puts it in place of the file it
  // replaces: false, with error() set, when any write or the close failed;
  // nothing then replaces the previous file.
  bool finish();
  // Drops what was written: a named file is left as it was before the run.
  void abandon();
  // The errno of the first failure of opening, writing or closing; 0 if none.
  int error() const;

  // Writes the lines of one point: the report and column headers before the
  // first line of a verbose run, then a warning line and the value line, or
  // the error line alone, as `outcome` says. A converted point whose geoid
  // was missing (`geoidMissing`: its height and altitude were not converted
  // into one another) has a warning line that says so before its values.
  void writeResult(const CCoor& source, const CCoor& result, int transfoType,
                   PointOutcome outcome, bool withConvergence, bool geoidMissing = false);
  // True when the value lines of projected points carry the convergence and
  // the linear alteration: height layouts always, altitude layouts only in
  // verbose runs.
  bool writesScale() const;
  // The report header of a verbose run: date, transformation type, both
  // coordinate systems and the vertical system, each line ending with "\n".
  std::string reportHeader(const CCoor& source, const CCoor& result, int transfoType) const;
  // Writes the end line "* <end marker> <date>" and flushes the file.
  void writeEnd();

  std::string openedName;
  std::int64_t lineCount = 0;
  int formatCode = 0;
  bool verboseReport = false;
  // The lines in UTF-8 (their Windows-1252 texts converted) instead of
  // Windows-1252.
  bool utf8Text = false;
  // A spreadsheet file (-csv): a header line naming the columns, then one
  // row per point, fields separated by ";" with decimal commas; a point that
  // could not be converted keeps its row, its values empty, and every row
  // ends with the point's message (empty when there is none).
  bool csv = false;
  // The texts of the lines: the run's table.
  const MessageTable* messages = &installedMessages();

 private:
  // Makes `descriptor` (or its failure, -1) the file written.
  void attach(int descriptor);

  OutputTarget target_;
  std::unique_ptr<DescriptorOutput> buffer_;
  int error_ = 0;  // of opening, or of the file once finished
  void appendValueLine(const CCoor& result, bool withConvergence);
  void writeCsvResult(const CCoor& source, const CCoor& result, PointOutcome outcome,
                      bool geoidMissing);
  void appendColumn(std::string_view separator, double value, int width, int decimals);
  // Writes the line being built with its newline.
  void writeLine();

  std::string line_;  // reused from line to line
  std::string longitudeText_;
  std::string latitudeText_;
};

}  // namespace lorvi
