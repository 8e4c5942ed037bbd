#include "app/lorvi_app.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/data_file.h"
#include "engine/transformation_run.h"
#include "grid/startup_checks.h"
#include "engine/ordered_chunks.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/console_text.h"
#include "text/platform.h"

namespace lorvi {

namespace {

// What the opening of a grid says goes to standard error as it happens,
// with a progress bar when a user watches it there.
grid::Notices consoleGridNotices() {
  return grid::Notices{[](std::string_view text) { printOnConsole(stderr, text); },
                       platform::isTerminal(platform::kStandardError)};
}

// Prints the start-up check's `problem`; true when there is none.
bool reportGridProblem(const std::string& problem) {
  if (problem.empty()) return true;
  reportOnConsole(problem + "\n");
  return false;
}

// Index of the last directory separator of `path`, or npos.
size_t lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

std::string directoryOf(const std::string& path) {
  const size_t separator = lastSeparator(path);
  return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

std::string currentDirectoryWithSeparator() {
  std::string directory = platform::currentDirectory();
  if (directory.empty()) return "";
  size_t separator = lastSeparator(directory);
  if (separator != std::string::npos) directory += directory[separator];
  return directory;
}

}  // namespace

CLorviApp& theApp() {
  static CLorviApp app;
  return app;
}

void CLorviApp::start(int argc, const char* const* argv) {
  workingDirectory = currentDirectoryWithSeparator();
  std::string programName = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  size_t separator = lastSeparator(programName);
  const std::string resolved =
      separator != std::string::npos ? directoryOf(platform::resolvedPath(programName))
                                     : std::string();
  if (!resolved.empty()) {
    programDirectory = resolved;
  } else if (separator != std::string::npos) {
    programDirectory = programName.substr(0, separator + 1);
    // Every file of the program is named from this directory: it is made
    // absolute once, from the working directory of the start.
    if (!platform::isAbsolute(programDirectory)) {
      programDirectory = workingDirectory + programDirectory;
    }
  } else {
    // Started through PATH: the name alone does not tell where the program lives.
    programDirectory = directoryOf(platform::executablePath());
    if (programDirectory.empty()) programDirectory = workingDirectory;
  }
  resourceHeaderPath = programDirectory + "resource.h";
  resourceScriptPath = programDirectory + "Lorvi.rc";
  useProcessConsoleEncoding();
  arguments.assign(argv, argv + argc);
}

bool CLorviApp::loadGeodeticData(std::string path) {
  const std::optional<CatalogFileError> error = lorvi::loadGeodeticData(path, catalog);
  if (error) reportOnConsole(error->text);
  return !error;
}

bool CLorviApp::checkGeoidGrids() {
  return reportGridProblem(lorvi::checkGeoidGrids(catalog, programDirectory, gridLoading,
                                                  consoleGridNotices()));
}

bool CLorviApp::checkShiftGrids() {
  return reportGridProblem(lorvi::checkShiftGrids(catalog, programDirectory, gridLoading,
                                                  consoleGridNotices()));
}

bool CLorviApp::runTransformation(CLorviCommandLine record, std::string& message) {
  EngineContext context{gridLoading, programDirectory, workingDirectory, &installedMessages()};
  context.gridNotices = consoleGridNotices();
  bool validThreads = true;
  context.threads = fileModeThreads(std::getenv("LORVI_THREADS"), &validThreads);
  // A setting that is no count changes no result, but the user is told.
  if (!validThreads) reportOnConsole(messageText(msg::kInvalidThreadCount) + " !\n");
  const bool done = lorvi::runTransformation(catalog, context, std::move(record), message);
  exitStatus = context.exitStatus;
  return done;
}

}  // namespace lorvi
