// The file-mode steps of the engine: opening the two coordinate files and
// the summary printed at the end of a verbose run.
#pragma once

#include <string>

#include "engine/command_line.h"
#include "engine/input_file.h"
#include "engine/output_file.h"

namespace lorvi {

// True when the two names designate one existing file (same text, or two
// paths of one file: relative and absolute, through a link, ...).
bool sameFile(const std::string& inputName, const std::string& outputName);

// The path of the coordinate file `name` as the user meant it: a relative
// name is taken from `workingDirectory`, the directory the program was
// started in (never the one it is in now). Empty when the name is relative
// and that directory is not known (deleted, or its path too long): the
// file cannot then be found, and must not be looked for elsewhere.
std::string userFilePath(const std::string& name, const std::string& workingDirectory);

// Opens the input and the output files of `record` from `workingDirectory`
// and gives them their layouts. On failure `message` gets the reason and
// the output file has not been touched when the input is the same file.
bool openCoordinateFiles(const CLorviCommandLine& record, const std::string& workingDirectory,
                         In_Fic& input, Out_Fic& output, std::string& message);

// The summary of a file-mode run: file names and the two counts.
std::string summaryText(const std::string& inputName, const std::string& outputName,
                        long long convertedCount, long long flaggedCount);

}  // namespace lorvi
