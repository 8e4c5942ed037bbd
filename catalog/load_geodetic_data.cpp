// Loading the geodetic data file and the EPSG file at start-up. The program cannot work
// without its catalog, so a file that cannot be read ends the process here.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"
#include "text/console_text.h"
#include "catalog/data_file.h"

namespace lorvi {

namespace {

// Prints `text` for the console, then ends the process: the program
// cannot start.
[[noreturn]] void endWithText(const std::string& text) {
  reportOnConsole(text);
  endProcess(exit_status::kStartFailure);
}

// Opens the catalog file `path` and reads it with `read`; ends the process
// when it cannot be opened or holds an invalid line.
void loadCatalogFile(const std::string& path,
                     const std::function<std::optional<DataFileError>(std::istream&)>& read) {
  // A directory opens on some systems but holds no line: it is no data file.
  std::error_code ignored;
  std::ifstream file;
  // Binary: the reader itself drops the carriage return of a CR LF line end.
  if (!std::filesystem::is_directory(path, ignored)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    // This text is only fetched; like every message, a missing one ends the process.
    messageText(msg::kDataFileOpening);
    endWithText(messageText(msg::kDataFileNotOpened) + " " + path + " !\n\n");
  }
  if (std::optional<DataFileError> error = read(file)) {
    // "<lead> "<path>" :\n<label> <number>:\n\n"<line>"" -- the line is shown
    // whole, whatever characters it holds (its accents shown like any text).
    endWithText(messageText(msg::kDataFileFormatError) + " \"" + path + "\" :\n" +
                    messageText(msg::kDataFileLineLabel) + " " +
                    std::to_string(error->lineNumber) + ":\n\n\"" + error->line + "\"");
  }
}

}  // namespace

bool loadGeodeticData(std::string path, Catalog& catalog) {
  loadCatalogFile(path, [&catalog](std::istream& in) { return readGeodeticData(in, catalog); });
  return true;
}

void loadEpsgCodes(const std::string& path, Catalog& catalog) {
  loadCatalogFile(path, [&catalog](std::istream& in) {
    return readCatalogLines(in, [&catalog](const std::string& line) {
      return readEpsgLine(line, catalog);
    });
  });
}

}  // namespace lorvi
