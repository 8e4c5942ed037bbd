// Loading the geodetic data file at start-up. The program cannot work
// without its catalog, so a file that cannot be read ends the process here.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "catalog/data_file.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

constexpr int kStatusNotOpened = 0;
constexpr int kStatusInvalidLine = 1;

// Prints `text` as it stands, then ends the process with `status`.
[[noreturn]] void endWithText(const std::string& text, int status) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  endProcess(status);
}

}  // namespace

bool loadGeodeticData(std::string path, Catalog& catalog) {
  // A directory opens on some systems but holds no line: it is no data file.
  std::error_code ignored;
  std::ifstream file;
  // Binary: the reader itself drops the carriage return of a CR LF line end.
  if (!std::filesystem::is_directory(path, ignored)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    // This text is only fetched; like every message, a missing one ends the process.
    messageText(msg::kDataFileOpening);
    endWithText(messageText(msg::kDataFileNotOpened) + " " + path + " !\n\n", kStatusNotOpened);
  }
  if (std::optional<DataFileError> error = readGeodeticData(file, catalog)) {
    // "<lead> "<path>" :\n<label> <number>:\n\n"<line>"" -- the line is shown
    // as it stands, whatever characters it holds.
    endWithText(messageText(msg::kDataFileFormatError) + " \"" + path + "\" :\n" +
                    messageText(msg::kDataFileLineLabel) + " " +
                    std::to_string(error->lineNumber) + ":\n\n\"" + error->line + "\"",
                kStatusInvalidLine);
  }
  return true;
}

}  // namespace lorvi
