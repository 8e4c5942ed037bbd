/*
 * Reads and writes whole text files, with "\n" as the only line break in memory and failures told
 * on stderr. The pager's copy runs through all of it: the source is read, each line converted for
 * the console, and the result handed to a DocumentationFile. That object serves a single write,
 * which ends by closing the descriptor and committing the target.
 */
#include "app/documentation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/console_text.h"
#include "text/platform.h"
#include "text/text_fold.h"
#include "text/windows1252.h"

namespace lorvi {

void reportFileNotOpened(const std::string& fileName) {
  printOnConsole(stderr, consoleText(messageText(msg::kFileNotOpened)) + " " + fileName + "\n\n");
}

void reportWriteFailed(const std::string& fileName, int error) {
  printOnConsole(stderr, consoleText(messageText(msg::kWriteFailed)) + " " + fileName + " : " +
                             std::strerror(error) + " !\n");
}

// The descriptor's initializer uses both fileName_ and target_, so these must stay declared before
// descriptor_ in the class.
DocumentationFile::DocumentationFile(std::string fileName)
    : fileName_(std::move(fileName)), descriptor_(target_.open(fileName_)) {
  if (descriptor_ < 0) reportFileNotOpened(fileName_);
}

DocumentationFile::~DocumentationFile() {
  if (descriptor_ >= 0) platform::closeDescriptor(descriptor_);
}

bool DocumentationFile::write(std::string_view text) {
  if (descriptor_ < 0) return false;
  const std::string_view lineEnd = platform::lineEnd();
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') {
      bytes += lineEnd;
    } else {
      bytes += c;
    }
  }
  bool written = true;
  // A write may take only part of the bytes, so the loop resumes at `at`; an interrupted call
  // (EINTR) is repeated from the same place.
  for (size_t at = 0; written && at < bytes.size();) {
    const long count = platform::writeBytes(descriptor_, bytes.data() + at, bytes.size() - at);
    if (count >= 0) {
      at += static_cast<size_t>(count);
    } else {
      written = errno == EINTR;
    }
  }
  written = written && (target_.direct() || platform::syncToDisk(descriptor_) == 0);
  // Saved at once, since closing may overwrite errno.
  const int writeError = errno;
  const bool closed = platform::closeDescriptor(descriptor_) == 0;
  // Keeps the destructor from closing twice and makes a second write return false.
  descriptor_ = -1;
  if (written && closed && target_.commit()) return true;
  // When the bytes were written, errno comes from the failed close or commit; it is read before
  // abandon() can change it.
  const int reason = written ? errno : writeError;
  target_.abandon();
  reportWriteFailed(fileName_, reason);
  return false;
}

bool writeTextFile(const std::string& fileName, std::string_view text) {
  return DocumentationFile(fileName).write(text);
}

bool readTextFile(const std::string& fileName, std::string& text) {
  std::ifstream in(platform::systemPath(fileName), std::ios::binary);
  if (in) {
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad()) {
      text.clear();
      for (size_t k = 0; k < bytes.size(); ++k) {
        // A CR goes only when LF follows: "a\r\r\n" becomes "a\r\n", and a final CR stays.
        if (bytes[k] != '\r' || k + 1 == bytes.size() || bytes[k + 1] != '\n') text += bytes[k];
      }
      return true;
    }
  }
  reportFileNotOpened(fileName);
  return false;
}

bool copyFolded(const std::string& source, const std::string& destination) {
  std::string text;
  if (!readTextFile(source, text)) return false;
  // The copy is what the pager shows: in UTF-8 for a UTF-8 console.
  const bool utf8 = consoleEncoding() == ConsoleEncoding::kUtf8;
  std::string copy;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    copy += utf8 ? utf8FromWindows1252(line) : foldDocumentationText(line);
    copy += '\n';
    // Steps past the break: "a\nb" gives "a\nb\n", while "a\n" gains no blank line.
    start = end + 1;
  }
  return writeTextFile(destination, copy);
}

}  // namespace lorvi
