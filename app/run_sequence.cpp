// The run sequence: usage text without -init, documentation without -type,
// otherwise the grid checks and the transformation of the request.
#include <cstdio>
#include <optional>
#include <string>

#include "app/documentation.h"
#include "app/information_options.h"
#include "app/ini_file.h"
#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "engine/standard_streams.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"
#include "text/console_text.h"
#include "text/text_fold.h"

namespace lorvi {

namespace {

constexpr size_t kLabelCapacity = 80;
constexpr size_t kValueCapacity = 1000;

}  // namespace

bool CLorviApp::run() {
  CLorviCommandLine record;
  initFilePath.clear();
  // An unknown option or a number that does not read has been reported on
  // its line: nothing else is done, no file written, no manual paged.
  if (!parseArguments(record)) {
    exitStatus = exit_status::kRefused;
    return false;
  }
  if (record.initFile.empty()) {
    // The usage text is for who asks for it (no argument at all, or -h);
    // a request that forgot -init is told so on one line.
    if (arguments.size() > 1) {
      refuseWithoutInitialisationFile();
      return false;
    }
    showUsage();
    return false;
  }
  loadCatalog(record.initFile);
  // EPSG codes name their systems only now that the EPSG file is read.
  if (record.namesEpsgCode()) {
    record = CLorviCommandLine();
    if (!parseArguments(record)) {
      exitStatus = exit_status::kRefused;
      return false;
    }
  }
  if (record.transfoType == CLorviCommandLine::kNoTransformationType) {
    // A conversion without its transformation type is refused: writing the
    // documentation instead, with status 0, would pass for a conversion.
    if (record.asksConversion()) {
      refuseWithoutTransformationType();
      return false;
    }
    showDocumentation();
    return false;
  }
  // The output file on standard output: every other text goes to standard
  // error from here on, the grid checks' included.
  if (record.mode == CLorviCommandLine::kFileMode && namesStandardStream(record.outputFile)) {
    reserveStandardOutputForData();
  }
  if (record.verbose) {
    printOnConsole(stdout, "\n" + consoleText(messageText(msg::kVerboseBanner)) + " \n\n");
  }
  gridLoading = true;
  if (!checkGeoidGrids() || !checkShiftGrids()) {
    exitStatus = exit_status::kStartFailure;
    return false;
  }
  // A fresh parse sees the initialisation values (the notice of "-?").
  CLorviCommandLine request;
  std::string message;
  if (!parseArguments(request)) {
    exitStatus = exit_status::kRefused;
    return true;
  }
  if (!runTransformation(request, message) && !message.empty()) {
    std::string text = consoleText(message);
    if (text.back() != '\n') text += '\n';
    printOnConsole(stderr, text);
  }
  return true;
}

void CLorviApp::loadCatalog(const std::string& initFile) {
  // The initialisation file is always taken relative to the program directory.
  initFilePath = programDirectory + initFile;
  readInitialisationValues();
  if (!loadGeodeticData(dataFilePath)) endProcess(exit_status::kStartFailure);
  loadNamedEpsgCodes();
}

void CLorviApp::refuseWithoutTransformationType() {
  printOnConsole(stderr, "-type : " + consoleText(messageText(msg::kTransformationTypeMissing)) + " !\n");
  exitStatus = exit_status::kRefused;
}

void CLorviApp::refuseWithoutInitialisationFile() {
  printOnConsole(stderr, consoleText(messageText(msg::kInitFileMissing)) + " ! " +
                             consoleText(helpHint(arguments)) + "\n");
  exitStatus = exit_status::kRefused;
}

void CLorviApp::showUsage() {
  if (!writeUsage(documentationPath, false)) {
    exitStatus = exit_status::kInputOutput;
    return;
  }
  showFoldedCopy(documentationPath);
}

void CLorviApp::readInitialisationValues() {
  struct IniValue {
    int section;
    int key;
    std::string* destination;
    size_t capacity;
  };
  const IniValue values[] = {
      {msg::kProductSection, msg::kProductKey, &productLabel, kLabelCapacity},
      {msg::kDataFileSection, msg::kDataFileKey, &dataFilePath, kValueCapacity},
      {msg::kIniHelpSection, msg::kIniHelpKey, &helpPath, kValueCapacity},
      {msg::kIniHelpSection, msg::kNoticeKey, &notice, kValueCapacity},
      {msg::kIniGridsSection, msg::kIniGridsKey, &gridsPath, kValueCapacity},
      {msg::kIniExamplesSection, msg::kIniExamplesKey, &examplesPath, kValueCapacity},
  };
  for (const IniValue& value : values) {
    readIniValue(messageText(value.section), messageText(value.key), "", *value.destination,
                 value.capacity, initFilePath);
  }
  for (std::string* path : {&dataFilePath, &helpPath, &gridsPath, &examplesPath}) {
    *path = programDirectory + *path;
  }
}

void CLorviApp::loadNamedEpsgCodes() {
  const std::string file = readOptionalIniValue(messageText(msg::kDataFileSection),
                                                messageText(msg::kEpsgFileKey), initFilePath);
  if (file.empty()) return;
  if (const std::optional<CatalogFileError> error = loadEpsgCodes(programDirectory + file, catalog)) {
    reportOnConsole(error->text);
    endProcess(exit_status::kStartFailure);
  }
}

void CLorviApp::showDocumentation() {
  const std::string base = foldFileName("Doc " + productLabel + " Batch");
  // A documentation file that cannot be written whole ends the run with the
  // status of an output that failed; nothing half-written is paged.
  if (!writeUsage(base + ".txt", true) || !writeHtml(base + ".txt", base + ".html") ||
      !copyFolded(base + ".txt", documentationPath)) {
    exitStatus = exit_status::kInputOutput;
    return;
  }
  showPaged(documentationPath);
}

}  // namespace lorvi
