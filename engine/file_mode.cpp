#include "engine/file_mode.h"

#include <filesystem>

#include "text/current_directory.h"
#include "text/formatted.h"
#include "text/message_ids.h"
#include "text/message_resources.h"

namespace lorvi {

namespace {

constexpr const char* kSummaryRule =
    "------------------------------------------------------------------";

// A directory opens as a stream but cannot be read as a file.
bool isDirectory(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

}  // namespace

bool sameFile(const std::string& inputName, const std::string& outputName) {
  if (inputName == outputName) return true;
  std::error_code error;
  bool same = std::filesystem::equivalent(inputName, outputName, error);
  return !error && same;
}

bool openCoordinateFiles(const CLorviCommandLine& record, const std::string& workingDirectory,
                         In_Fic& input, Out_Fic& output, std::string& message) {
  enterDirectory(workingDirectory);
  // Opening the output empties it: refuse before that when it is the input,
  // under whatever names.
  if (sameFile(record.inputFile, record.outputFile)) {
    message = messageText(msg::kSameInputAndOutput) + " !";
    return false;
  }
  if (!isDirectory(record.inputFile)) input.open(record.inputFile);
  if (!input.is_open() || input.fail()) {
    message = messageText(msg::kFileNotOpened) + " " + record.inputFile + " !";
    return false;
  }
  input.formatCode = record.format1;
  enterDirectory(workingDirectory);
  output.open(record.outputFile, std::ios::out | std::ios::trunc);
  if (output.fail()) {
    message = messageText(msg::kFileNotOpened) + " " + record.outputFile + " !";
    return false;
  }
  output.formatCode = record.format2;
  return true;
}

std::string summaryText(const std::string& inputName, const std::string& outputName,
                        long long convertedCount, long long flaggedCount) {
  return formatted("\n%s\n%s\n%s \n%s\n\n%lld %s\n%lld %s\n%s\n", kSummaryRule,
                   messageText(msg::kSummaryTitle).c_str(), inputName.c_str(), outputName.c_str(),
                   convertedCount, messageText(msg::kSummaryConverted).c_str(), flaggedCount,
                   messageText(msg::kSummaryFlagged).c_str(), kSummaryRule);
}

}  // namespace lorvi
