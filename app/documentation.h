// The program's own documentation: the folded copy of the usage text, its
// HTML rendering, and the pager that shows a file through "more".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/output_target.h"

namespace lorvi {

// Copies a text file line by line for the pager: under a UTF-8 console in
// UTF-8, otherwise with é è ê replaced by e, à by a and ï î by i; every line
// of the copy ends with a line break. False, the failure told, when the
// source cannot be read or the copy cannot be written whole.
bool copyFolded(const std::string& source, const std::string& destination);

// Renders a usage text file as HTML: options in bold, words in angle
// brackets in italics, lines holding a tab as paragraphs of their own.
// False, the failure told, as copyFolded.
bool writeHtml(const std::string& source, const std::string& destination);

// Tells that `fileName` could not be written whole, with the system's
// reason for `error`.
void reportWriteFailed(const std::string& fileName, int error);

// A text file of the program (the usage text, the documentation and its
// copies), written whole or not at all as the output files are
// (engine/output_target.h): under a temporary name beside it, put in its
// place once complete and on the disk; a device is written directly. Its
// text, whose lines end with "\n", is written with every line ending as the
// system's texts do (CR LF on Windows, LF elsewhere), every byte checked.
class DocumentationFile {
 public:
  // Opens the file to be written; one that cannot be is told at once.
  explicit DocumentationFile(std::string fileName);
  ~DocumentationFile();
  DocumentationFile(const DocumentationFile&) = delete;
  DocumentationFile& operator=(const DocumentationFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  // Writes `text` and puts the file in its place: false, the failure told
  // and the previous file kept, when it could not be written whole (or was
  // not opened).
  bool write(std::string_view text);

 private:
  std::string fileName_;
  OutputTarget target_;
  int descriptor_;
};

// DocumentationFile's creation and writing at once.
bool writeTextFile(const std::string& fileName, std::string_view text);

// Reads the text file `fileName` whole into `text`, each CR LF line end made
// "\n". False, the failure told, when it cannot be read.
bool readTextFile(const std::string& fileName, std::string& text);

// "UNIX", "WINDOWS" or "NO", from the environment (OSTYPE, else OS, else windir).
std::string detectSystem();

// Shows a text file with the system's pager and waits for it to end.
void showPaged(const std::string& fileName);
// Shows the folded copy of `fileName` (copyFolded) under the same name, so
// that the pager's banner names the file the user finds in the working
// directory; the copy lives in a private temporary directory, removed after.
void showFoldedCopy(const std::string& fileName);

// The shell script line that pages `fileName`: "more" and the name quoted so
// that the shell reads it as one literal argument.
std::string pagerScript(const std::string& fileName);

// The command that pages `fileName` through the system's command
// interpreter: pagerScript's on Unix, "more" with the name in double quotes
// for cmd on Windows.
std::string pagerCommand(const std::string& fileName);

// The name the usage text calls the program by: the first of `arguments`
// without its directory and without its extension.
std::string usageProgramName(const std::vector<std::string>& arguments);

// Reports a documentation file that cannot be opened (message 2251).
void reportFileNotOpened(const std::string& fileName);

}  // namespace lorvi
