// The temporary files that a file written whole is first written under, in
// the directory of the file it will replace. Their names say whose they are:
// ".<name>.lorvi-<process id>-XXXXXX", the name shortened when the whole
// would be longer than the file system takes. A run that was killed beyond
// any handler (KILL, a power cut) leaves its temporary files: the next run
// that writes into the directory removes those of the user's own that no
// running process holds any more.
#pragma once

#include <sys/types.h>

#include <string>

namespace lorvi {

// A temporary file beside `target` (a path whose last part names the file),
// created empty and private, held as a pending file (removed by an ending
// signal); its name in `name` and the token of its hold in `token`. The
// abandoned temporary files of the directory are removed first. The open
// descriptor, or -1 with errno set.
int createTemporaryBeside(const std::string& target, std::string& name, int& token);

// The mode any program gives a new file: 0666 less the user's umask.
mode_t newFileMode();

// The name of the temporary files of `target` for the process `pid`, before
// its six unique characters ("XXXXXX" stands in their place).
std::string temporaryPattern(const std::string& target, long pid);

// True when `fileName` (a name without directory) is the name of a
// temporary file; its process id in `pid`.
bool isTemporaryName(const std::string& fileName, long& pid);

// Removes, from `directory`, the temporary files of the user's own whose
// process is no longer running.
void removeAbandonedTemporaries(const std::string& directory);

}  // namespace lorvi
