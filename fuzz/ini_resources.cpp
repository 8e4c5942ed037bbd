// The initialisation file and the message resources: an input is the three
// files "LorviANT.ini", "resource.h" and "Lorvi.rc" joined by "%%" lines.
// Every value the program reads at start and a few message texts are asked
// for; a missing one ends the process (replaced here by an exception).
#include "app/ini_file.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "fuzz_support.h"

using namespace lorvi;

namespace {

// The message texts that name the sections and keys of the initialisation
// values, as the program reads them at start, and a few others.
constexpr int kIniNames[][2] = {
    {msg::kProductSection, msg::kProductKey},   {msg::kDataFileSection, msg::kDataFileKey},
    {msg::kIniHelpSection, msg::kIniHelpKey}, {msg::kIniHelpSection, msg::kNoticeKey},
    {msg::kIniGridsSection, msg::kIniGridsKey}, {msg::kIniExamplesSection, msg::kIniExamplesKey},
};
constexpr int kMessageIds[] = {msg::kInputUnitNotAllowed, msg::kLayoutFirst, msg::kLayoutLast,
                               msg::kMeridianUnknown, 0, -1};

template <class Action>
void untilEnd(Action action) {
  try {
    action();
  } catch (const fuzz::ProcessEnded&) {
    // the reader would have ended the process: its message is printed
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz::partsOf(fuzz::textOf(data, size), 3);
  const std::string ini = fuzz::writeScratch("LorviANT.ini", files[0]);
  useMessageFiles(fuzz::writeScratch("resource.h", files[1]),
                  fuzz::writeScratch("Lorvi.rc", files[2]));
  for (const auto& names : kIniNames) {
    untilEnd([&] {
      std::string value;
      readIniValue(messageText(names[0]), messageText(names[1]), "defaut", value, 80, ini);
    });
  }
  for (int id : kMessageIds) {
    untilEnd([&] { messageText(id); });
  }
  return 0;
}
