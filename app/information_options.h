// The options that ask about the program rather than for a conversion:
// -h or --help prints the usage text, --version the program's name and
// version. They are answered before anything else and leave no file behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lorvi {

class CLorviApp;

enum class InformationRequest { kNone, kHelp, kVersion };

// The first -h, --help or --version among `arguments` (program name first)
// that stands where an option may stand: the value of -x, -lon, -E ... is
// a number, not an option, even when it is written "-h".
InformationRequest informationRequest(const std::vector<std::string>& arguments);

// Where help is found, as it ends the line of a refused command line:
// "(Lorvi -h pour l'aide)", with the name the program was started by.
std::string helpHint(const std::vector<std::string>& arguments);

// "Lorvi <version>" and a line break.
std::string versionText();

// Answers an information request of the stored arguments on standard output
// (the usage text through the pager when standard output is a terminal):
// the run's exit status, that of a failed output when the usage text could
// not be made; nothing when the arguments hold no such request.
std::optional<int> answerInformationRequest(const CLorviApp& app);

}  // namespace lorvi
