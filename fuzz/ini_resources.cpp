// The initialisation file and the message resources: an input is the three
// files "LorviANT.ini", "resource.h" and "Lorvi.rc" joined by "%%" lines.
// The message table is loaded as the program loads it (a few identifiers
// required); every value the program reads at start is then asked for, and a
// missing one ends the process (replaced here by an exception). The layouts
// are named by the table's texts: whatever they hold, a layout's name reads
// back to that layout or to none, never to another one.
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/ini_file.h"
#include "engine/file_layouts.h"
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
  const std::string header = fuzz::writeScratch("resource.h", files[1]);
  const std::string script = fuzz::writeScratch("Lorvi.rc", files[2]);
  const std::vector<int> required(std::begin(kMessageIds), std::end(kMessageIds));
  const MessageTable::Loaded loaded = MessageTable::load(header, script, required);
  // A table is whole or not at all: what was required has its text.
  for (int id : required) {
    if (loaded.error.empty() != loaded.table.holds(id)) std::abort();
  }
  const MessageTable& messages = loaded.table;
  for (const auto& names : kIniNames) {
    untilEnd([&] {
      std::string value;
      readIniValue(messages.text(names[0]), messages.text(names[1]), "defaut", value, 80, ini);
    });
  }
  for (int format = layout::kFirstFormat; format <= layout::kLastFormat; ++format) {
    const FileLayout* named = layoutNamed(messages, messages.text(layoutOf(format)->messageId));
    if (named != nullptr && named->formatCode != format) std::abort();
  }
  return 0;
}
