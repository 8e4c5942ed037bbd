#include "app/information_options.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/documentation.h"
#include "app/lorvi_app.h"
#include "text/console_text.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"
#include "text/process_end.h"

#ifndef LORVI_VERSION
#error "LORVI_VERSION comes from the project version of the build"
#endif

namespace lorvi {

namespace {

// Options whose value is a real number, which may begin with "-".
constexpr std::array<std::string_view, 9> kRealValueOptions = {"-x",   "-y",  "-z",
                                                               "-lon", "-lat", "-he",
                                                               "-E",   "-N",  "-H"};

bool takesRealValue(std::string_view argument) {
  for (std::string_view option : kRealValueOptions) {
    if (argument == option) return true;
  }
  return false;
}

// A file of its own in the temporary directory, removed at destruction: the
// working directory stays untouched.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string pattern = platform::temporaryDirectory() + "/lorvi-usage-XXXXXX";
    const int descriptor = platform::createUniqueFile(pattern);
    if (descriptor >= 0) {
      platform::closeDescriptor(descriptor);
      path_ = pattern;
    }
  }
  ~TemporaryFile() {
    if (!path_.empty()) platform::removeFile(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// False, the failure told, when the usage text could not be made.
bool printHelp(const CLorviApp& app) {
  TemporaryFile usage;
  if (usage.path().empty()) {
    reportFileNotOpened("lorvi-usage");
    return false;
  }
  std::string text;
  if (!app.writeUsage(usage.path(), false) || !readTextFile(usage.path(), text)) return false;
  if (platform::isTerminal(platform::kStandardOutput)) {
    // The pager shows the file's bytes on the console.
    if (!writeTextFile(usage.path(), pagedText(text))) return false;
    std::fflush(stdout);
    [[maybe_unused]] int status = std::system(pagerCommand(usage.path()).c_str());
    return true;
  }
  printOnConsole(stdout, consoleText(text));
  return true;
}

}  // namespace

InformationRequest informationRequest(const std::vector<std::string>& arguments) {
  for (size_t k = 1; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "-h" || argument == "--help") return InformationRequest::kHelp;
    if (argument == "--version") return InformationRequest::kVersion;
    if (takesRealValue(argument)) ++k;  // its value is no option
  }
  return InformationRequest::kNone;
}

std::string helpHint(const std::vector<std::string>& arguments) {
  return "(" + usageProgramName(arguments) + " -h " + messageText(msg::kHelpHint) + ")";
}

std::string versionText() { return std::string("Lorvi ") + LORVI_VERSION + "\n"; }

std::optional<int> answerInformationRequest(const CLorviApp& app) {
  int status = exit_status::kSuccess;
  switch (informationRequest(app.arguments)) {
    case InformationRequest::kHelp:
      if (!printHelp(app)) status = exit_status::kInputOutput;
      break;
    case InformationRequest::kVersion: std::fputs(versionText().c_str(), stdout); break;
    case InformationRequest::kNone: return std::nullopt;
  }
  std::fflush(stdout);
  return status;
}

}  // namespace lorvi
