// Message texts by identifier, read once at start from "resource.h"
// (#define name number) and "Lorvi.rc" (a STRINGTABLE). Loading reports what
// is missing as a value; the program decides what to print and how to end.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lorvi {

class MessageTable {
 public:
  // The table, or `error`, the line telling why the files cannot serve
  // (ending with "\n"); `table` is then empty.
  struct Loaded;

  // Reads every text of the two files. Each of `required` must have a
  // #define in the header and an entry in the script's STRINGTABLE: the
  // first one that lacks either is the error.
  static Loaded load(const std::string& headerPath, const std::string& scriptPath,
                     const std::vector<int>& required = {});

  // The text of message `id`; empty for an identifier the files do not hold
  // (a required one always has its text).
  const std::string& text(int id) const;
  bool holds(int id) const { return texts_.count(id) != 0; }

 private:
  std::unordered_map<int, std::string> texts_;
};

struct MessageTable::Loaded {
  MessageTable table;
  std::string error;
};

// The table of the process, installed once at start before any thread runs,
// for the code that has no table handed to it (start-up readers, the
// out-of-memory handler); read-only afterwards.
void useMessages(MessageTable table);
const MessageTable& installedMessages();

// Loads the two files with nothing required and installs them; the error,
// empty when they were read. (Tests and tools.)
std::string useMessageFiles(const std::string& headerPath, const std::string& scriptPath);

// The text of message `id` in the installed table.
const std::string& messageText(int id);

// `pattern` with each "%s" or "%d" replaced by the next of `values` in turn
// (a marker beyond them is left as it stands). The values are inserted as
// they are, never read as a format: a text edited in the resource files
// cannot make the program misread them.
std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values);

// The text of message `id` in the installed table with `values` in its markers.
std::string messageWith(int id, std::initializer_list<std::string_view> values);

}  // namespace lorvi
