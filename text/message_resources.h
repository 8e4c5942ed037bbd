// Message texts fetched by identifier from "resource.h" (#define name number)
// and "Lorvi.rc" (a STRINGTABLE). A missing file or text ends the process.
#pragma once

#include <string>

namespace lorvi {

class CString2 {
 public:
  virtual ~CString2() = default;
  // Replaces the text by message `id`; returns only when it was found.
  bool loadString(int id);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Names the two files that every message is read from; the program names
// them once at start, in its own directory.
void useMessageFiles(const std::string& headerPath, const std::string& scriptPath);

// The text of message `id` (a CString2 loaded and read at once).
std::string messageText(int id);

}  // namespace lorvi
