#include "engine/file_mode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/standard_streams.h"
#include "text/console_text.h"
#include "text/directory_paths.h"
#include "text/formatted.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"

namespace lorvi {

namespace {

constexpr const char* kSummaryRule =
    "------------------------------------------------------------------";

// A directory opens as a stream but cannot be read as a file.
bool isDirectory(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_directory(platform::systemPath(name), error);
}

// The path through which the system names what `fileName` stands for: the
// standard streams of a "-" name are reached through /proc.
std::string systemPath(const std::string& fileName, int standardDescriptor) {
  if (!namesStandardStream(fileName)) return fileName;
  return platform::standardStreamName(standardDescriptor);
}

// 0, or the system's reason why the input cannot be read.
int openInput(const std::string& name, In_Fic& input) {
  if (namesStandardStream(name)) return input.openDescriptor(platform::kStandardInput) ? 0 : errno;
  if (isDirectory(name)) return EISDIR;
  input.openNamed(name);
  const int reason = errno;
  return input.is_open() && !input.fail() ? 0 : (reason != 0 ? reason : EIO);
}

// 0, or the system's reason why the output cannot be written.
int openOutput(const std::string& name, Out_Fic& output) {
  if (namesStandardStream(name)) return output.openDescriptor(dataOutputDescriptor()) ? 0 : errno;
  output.openNamed(name);
  return output.is_open() ? 0 : output.error();
}

std::string notOpenedText(const MessageTable& messages, const std::string& name, int reason) {
  return messages.text(msg::kFileNotOpened) + " " + name + " : " + std::strerror(reason) + " !";
}

}  // namespace

bool sameFile(const std::string& inputName, const std::string& outputName) {
  const bool streams = namesStandardStream(inputName) || namesStandardStream(outputName);
  if (!streams && inputName == outputName) return true;
  const std::string input = systemPath(inputName, platform::kStandardInput);
  const std::string output = systemPath(outputName, dataOutputDescriptor());
  std::error_code error;
  bool same = std::filesystem::equivalent(platform::systemPath(input), platform::systemPath(output), error);
  // Standard input and output may well be one terminal; only one file is
  // emptied by opening the output.
  if (streams) same = same && std::filesystem::is_regular_file(platform::systemPath(output), error);
  return !error && same;
}

std::string userFilePath(const std::string& name, const std::string& workingDirectory) {
  if (namesStandardStream(name)) return name;
  if (workingDirectory.empty() && !platform::isAbsolute(name)) return "";
  return pathFrom(workingDirectory, name);
}

bool openCoordinateFiles(const CLorviCommandLine& record, const std::string& workingDirectory,
                         const MessageTable& messages, In_Fic& input, Out_Fic& output,
                         std::string& message) {
  const std::string inputPath = userFilePath(record.inputFile, workingDirectory);
  const std::string outputPath = userFilePath(record.outputFile, workingDirectory);
  for (const std::string* name : {&record.inputFile, &record.outputFile}) {
    if (userFilePath(*name, workingDirectory).empty()) {
      message = messages.text(msg::kWorkingDirectoryUnknown) + " : " + *name + " !";
      return false;
    }
  }
  // The output takes the place of its file: refuse when it is the input,
  // under whatever names, before anything is read.
  if (sameFile(inputPath, outputPath)) {
    message = messages.text(msg::kSameInputAndOutput) + " !";
    return false;
  }
  if (const int reason = openInput(inputPath, input)) {
    message = notOpenedText(messages, record.inputFile, reason);
    return false;
  }
  input.formatCode = record.format1;
  input.csv = record.csvFiles;
  if (const int reason = openOutput(outputPath, output)) {
    message = notOpenedText(messages, record.outputFile, reason);
    return false;
  }
  if (output.replacesFileWithOtherNames()) {
    reportOnConsole(messages.text(msg::kOutputHasOtherNames) + " " + record.outputFile + "\n");
  }
  output.formatCode = record.format2;
  output.csv = record.csvFiles;
  return true;
}

void NotConvertedPoints::add(long long line) {
  ++count_;
  firstLines_.push_back(line);
  keepFirstLines();
}

void NotConvertedPoints::merge(const NotConvertedPoints& other) {
  count_ += other.count_;
  firstLines_.insert(firstLines_.end(), other.firstLines_.begin(), other.firstLines_.end());
  keepFirstLines();
}

void NotConvertedPoints::keepFirstLines() {
  // The threads of a file meet their lines in any order: the smallest are
  // kept, whichever came first.
  std::sort(firstLines_.begin(), firstLines_.end());
  if (firstLines_.size() > kLinesNamed) firstLines_.resize(kLinesNamed);
}

std::string notConvertedText(const MessageTable& messages, const NotConvertedPoints& notConverted,
                             long long points) {
  std::string lines;
  for (long long line : notConverted.firstLines()) {
    if (!lines.empty()) lines += ", ";
    lines += std::to_string(line);
  }
  if (notConverted.count() > static_cast<long long>(notConverted.firstLines().size())) {
    lines += "...";
  }
  return formatted("%lld %s %lld, %s %s", notConverted.count(),
                   messages.text(msg::kNotConvertedCount).c_str(), points,
                   messages.text(msg::kNotConvertedLines).c_str(), lines.c_str());
}

std::string summaryText(const MessageTable& messages, const std::string& inputName,
                        const std::string& outputName, long long convertedCount,
                        long long flaggedCount, const NotConvertedPoints& notConverted) {
  std::string notConvertedLine;
  if (notConverted.count() > 0) {
    notConvertedLine =
        notConvertedText(messages, notConverted, convertedCount + flaggedCount) + "\n";
  }
  return formatted("\n%s\n%s\n%s \n%s\n\n%lld %s\n%lld %s\n%s%s\n", kSummaryRule,
                   messages.text(msg::kSummaryTitle).c_str(), inputName.c_str(),
                   outputName.c_str(), convertedCount,
                   messages.text(msg::kSummaryConverted).c_str(), flaggedCount,
                   messages.text(msg::kSummaryFlagged).c_str(), notConvertedLine.c_str(),
                   kSummaryRule);
}

}  // namespace lorvi
