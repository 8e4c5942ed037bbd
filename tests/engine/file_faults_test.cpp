// The user's files survive faults, end to end: a full device, a reader that
// goes away, a failing disk, a run stopped by a signal, a working directory
// that no longer exists. Each stops the run with a status that says so and a
// message naming the file and the system's reason, and leaves the previous
// output file as it was (or none): never a part of a file that looks whole.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"
#include "tests/engine/engine_e2e.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::ProgramDir;
using test::RunResult;
using test::shell;
using test::hiddenFiles;
using test::pointFile;
// What an output file held before the run; it must hold it after a failure.
const std::string& kPrevious = test::kPreviousOutput;

using test::kRequest;
// Points enough that the output outgrows every buffer (stream, pipe): the
// failures happen in the middle of the run, not at its end.
constexpr int kManyPoints = 6000;
// Points enough for the run to convert on several threads.
constexpr int kThreadedPoints = 120000;

// The message of a failed read or write, as the program prints it.
std::string failureText(const ProgramDir& program, int messageId, const std::string& file,
                        int error) {
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  return foldAccents(messageText(messageId)) + " " + file + " : " + std::strerror(error) + " !\n";
}

struct FaultCase {
  const char* situation;
  std::string command;  // "$0" is the program, run from the working directory
  int points;
  int status;
  int messageId;  // 0: the run prints nothing
  const char* file;
  int error;
};

TEST(FileFaults, AFailedReadOrWriteStopsWithStatus4AndKeepsThePreviousOutput) {
  const std::string run = "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 ";
  // (The leak checker of a sanitized build cannot work under ptrace.)
  const std::string strace =
      "LORVI_THREADS=1 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
      "strace -f -o /dev/null -P \"$PWD/in.txt\" ";
  const std::vector<FaultCase> cases = {
      {"a full device", run + "/dev/full", kManyPoints, 4, msg::kWriteFailed, "/dev/full", ENOSPC},
      {"a full device, on two threads", "LORVI_THREADS=2 " + run + "/dev/full", kThreadedPoints,
       4, msg::kWriteFailed, "/dev/full", ENOSPC},
      {"a FIFO whose reader exits, SIGPIPE ignored",
       "mkfifo out.fifo; head -c 100 out.fifo > /dev/null & trap '' PIPE; " + run +
           "out.fifo; s=$?; wait; exit $s",
       kManyPoints, 4, msg::kWriteFailed, "out.fifo", EPIPE},
      {"standard output whose reader exits, SIGPIPE ignored",
       "trap '' PIPE; (" + run + "-; echo $? > status) | head -c 100 > /dev/null; exit $(cat status)",
       kManyPoints, 4, msg::kWriteFailed, "-", EPIPE},
      // The third read of the input fails: two blocks have been converted.
      {"a read error on the input", strace + "-e inject=read:error=EIO:when=3 " + run + "out.txt",
       kManyPoints, 4, msg::kReadFailed, "in.txt", EIO},
      {"a read error on the first read", strace + "-e inject=read:error=EIO " + run + "out.txt",
       kManyPoints, 4, msg::kReadFailed, "in.txt", EIO},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.situation);
    ProgramDir program;
    program.working().write("in.txt", pointFile(c.points));
    program.working().write("out.txt", kPrevious);
    const RunResult result = shell(program, c.command);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, failureText(program, c.messageId, c.file, c.error));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(program.working().read("out.txt"), kPrevious);
    EXPECT_EQ(hiddenFiles(program.work()), std::vector<std::string>{});
  }
}

// A verbose run never reports points that did not reach the file: the
// summary is not printed, nor the end line written.
TEST(FileFaults, AFailedRunPrintsNoSummary) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(kManyPoints));
  const RunResult result =
      shell(program, "\"$0\" -v " + kRequest + " -f1 2 in.txt -f2 1 /dev/full");
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, failureText(program, msg::kWriteFailed, "/dev/full", ENOSPC));
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  const std::string title = foldAccents(messageText(msg::kSummaryTitle));
  EXPECT_EQ(result.out.find(title), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("-----"), std::string::npos) << result.out;
  // The text of the run, then the failure on a line of its own.
  const std::string running = foldAccents(messageText(msg::kInitialPointStatus));
  EXPECT_EQ(result.out.substr(result.out.size() - running.size() - 2), running + "\n\n");
}

// A result printed on standard output is the output of the run too: when
// it cannot be written the run fails.
TEST(FileFaults, AResultThatCannotBePrintedIsAFailure) {
  ProgramDir program;
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  const std::string failure = foldAccents(messageText(msg::kStandardOutputFailed)) + " !\n";
  const struct {
    const char* what;
    std::string arguments;
  } cases[] = {
      {"a point", "-init LorviANT.ini -mode 0 -type 1 -sys1 915 -sys2 915 -typcoor1 2 2 1 "
                  "-typcoor2 3 920 -lon -61.5 -lat 16.2 -he 10 -alt 1 6"},
      {"the usage text", "-h"},
      {"the version", "--version"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult result = shell(program, "\"$0\" " + c.arguments + " > /dev/full");
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(result.err, failure);
  }
}

struct SignalCase {
  const char* signal;
  int status;  // of the shell's wait: 128 + the signal's number
  bool temporaryRemoved;
};

// A run stopped mid-way over an existing output: the previous bytes stay.
// The input is a FIFO that the test keeps open, so that the run is certainly
// in its middle (lines converted, its temporary file written) when the
// signal comes.
TEST(FileFaults, ARunStoppedByASignalLeavesThePreviousOutputWhole) {
  const std::vector<SignalCase> cases = {
      {"TERM", 128 + SIGTERM, true},
      {"INT", 128 + SIGINT, true},
      {"HUP", 128 + SIGHUP, true},
      // Every other signal whose default action ends the process: limits
      // (ulimit -f, -t), the user's own signals, timers.
      {"QUIT", 128 + SIGQUIT, true},
      {"XFSZ", 128 + SIGXFSZ, true},
      {"XCPU", 128 + SIGXCPU, true},
      {"USR1", 128 + SIGUSR1, true},
      {"USR2", 128 + SIGUSR2, true},
      {"ALRM", 128 + SIGALRM, true},
      {"VTALRM", 128 + SIGVTALRM, true},
      {"PROF", 128 + SIGPROF, true},
      {"PWR", 128 + SIGPWR, true},
      // Nothing can be done on KILL: the temporary file stays, beside the
      // previous output, which is whole.
      {"KILL", 128 + SIGKILL, false},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.signal);
    ProgramDir program;
    program.working().write("in.txt", pointFile(kManyPoints));
    program.working().write("out.txt", kPrevious);
    // A background job of a script starts with INT and QUIT ignored: env
    // gives them back.
    const std::string command =
        "mkfifo in.fifo; env --default-signal=INT,QUIT \"$0\" " + kRequest +
        " -f1 2 in.fifo -f2 1 out.txt & pid=$!; exec 3>in.fifo; cat in.txt >&3; "
        "until [ -n \"$(find . -maxdepth 1 -name '.out.txt.*' -size +0c)\" ]; do "
        "kill -0 $pid || exit 99; sleep 0.05; done; kill -" +
        std::string(c.signal) + " $pid; wait $pid";
    const RunResult result = shell(program, command);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(program.working().read("out.txt"), kPrevious);
    EXPECT_EQ(hiddenFiles(program.work()).empty(), c.temporaryRemoved);
  }
}

// A relative name is the user's: taken from the directory the program was
// started in. When that directory is gone there is no such place: the name
// is refused, and nothing is written where the program happens to be (here,
// its own directory, beside the data file of the same name).
TEST(FileFaults, ARelativeNameIsRefusedWhenTheWorkingDirectoryIsGone) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(3));
  const std::string data = program.program().read("DataANT.txt");
  const std::string input = (program.work() / "in.txt").string();
  const RunResult result =
      shell(program, "mkdir gone && cd gone && rmdir ../gone && \"$0\" " + kRequest + " -f1 2 " +
                         input + " -f2 1 DataANT.txt");
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, foldAccents(messageText(msg::kWorkingDirectoryUnknown)) +
                            " : DataANT.txt !\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(program.program().read("DataANT.txt"), data);
  EXPECT_EQ(hiddenFiles(program.dir()), std::vector<std::string>{});
}

// A small file system fills in the middle of the run.
TEST(FileFaults, AFileSystemThatFillsKeepsThePreviousOutput) {
  ProgramDir program;
  const fs::path mountPoint = program.work() / "small";
  fs::create_directory(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno)
                 << "; it needs root with the right to mount): the full device of /dev/full "
                    "stands for it in the other test";
  }
  program.working().write("in.txt", pointFile(kManyPoints));
  program.working().write("small/out.txt", kPrevious);
  const RunResult result =
      shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 small/out.txt");
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, failureText(program, msg::kWriteFailed, "small/out.txt", ENOSPC));
  EXPECT_EQ(program.working().read("small/out.txt"), kPrevious);
  EXPECT_EQ(hiddenFiles(mountPoint), std::vector<std::string>{});
  umount(mountPoint.c_str());
}

// What a successful run writes, by where it writes: the same bytes. A
// regular file is replaced whole, keeping its mode; a symbolic link keeps
// pointing to its file, which is replaced in its own directory; /dev/stdout
// and a FIFO are written as they are.
TEST(FileFaults, ASuccessfulRunReplacesTheFileItNames) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(kManyPoints));
  const RunResult reference = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 -");
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_GT(reference.out.size(), 65536u);
  struct Case {
    const char* what;
    std::string command;
    const char* result;  // file that holds the output afterwards
  } const cases[] = {
      {"a new file", "-f2 1 new.txt", "new.txt"},
      {"an existing file, mode 0640", "-f2 1 out.txt", "out.txt"},
      {"a link to a file of another directory", "-f2 1 link.txt", "sub/real.txt"},
      {"/dev/stdout redirected to a file", "-f2 1 /dev/stdout > captured.txt", "captured.txt"},
      {"a FIFO", "-f2 1 out.fifo & cat out.fifo > drained.txt; wait", "drained.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.working().write("out.txt", kPrevious);
    ASSERT_EQ(chmod((program.work() / "out.txt").c_str(), 0640), 0);
    program.working().write("sub/real.txt", kPrevious);
    const RunResult result = shell(
        program, "rm -f new.txt link.txt out.fifo; ln -s sub/real.txt link.txt; mkfifo out.fifo; "
                 "\"$0\" " + kRequest + " -f1 2 in.txt " + c.command);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(program.working().read(c.result), reference.out);
    EXPECT_TRUE(fs::is_symlink(program.work() / "link.txt"));
    EXPECT_EQ(fs::status(program.work() / "out.txt").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(hiddenFiles(program.work()), std::vector<std::string>{});
    EXPECT_EQ(hiddenFiles(program.work() / "sub"), std::vector<std::string>{});
  }
}

// Files from other systems: a UTF-8 byte-order mark before the first point,
// Windows (CR LF) and old Mac (CR) line ends, read as the plain file is.
TEST(FileFaults, ByteOrderMarkAndEveryLineEndReadAsAPlainFile) {
  ProgramDir program;
  // The mark stands before the first point, not before a comment.
  const std::string comment = "* points\n";
  const std::string plain = pointFile(50).substr(comment.size());
  program.working().write("in.txt", plain);
  const std::string run = "\"$0\" " + kRequest + " -f2 1 - -f1 2 ";
  const RunResult reference = shell(program, run + "in.txt");
  ASSERT_EQ(reference.status, 0);
  ASSERT_NE(reference.out.find("P0 "), std::string::npos);
  const auto replaced = [&plain](const std::string& lineEnd) {
    std::string text;
    for (char c : plain) text += c == '\n' ? lineEnd : std::string(1, c);
    return text;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + plain},
      {"CR LF", replaced("\r\n")},
      {"CR alone", replaced("\r")},
      {"byte-order mark and CR alone, from a pipe", "\xEF\xBB\xBF" + replaced("\r")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program.working().write("other.txt", c.bytes);
    const RunResult result = shell(program, run + "- < other.txt");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, reference.out);
    EXPECT_EQ(shell(program, run + "other.txt").out, reference.out);
  }
}

// The progress bar of a grid cache is for a terminal: shown there, and
// absent from a redirected standard error, which keeps the creation lines.
TEST(FileFaults, GridCacheBarOnlyOnATerminal) {
  const std::string request =
      " -init LorviANT.ini -mode 0 -type 1 -sys1 915 -sys2 915 -typcoor1 2 2 1 "
      "-typcoor2 3 920 -lon -61.5 -lat 16.2 -he 10 -alt 1 6";
  const std::string bars(100, '|');
  ProgramDir onTerminal(ProgramDir::Caches::kCold);
  const RunResult terminal = shell(onTerminal, "script -qec '" + onTerminal.executable().string() +
                                                   request + "' /dev/null < /dev/null");
  EXPECT_EQ(terminal.status, 0);
  EXPECT_NE(terminal.out.find(bars), std::string::npos) << terminal.out;
  ProgramDir redirected(ProgramDir::Caches::kCold);
  const RunResult file = shell(redirected, "\"$0\"" + request + " 2> err.txt");
  EXPECT_EQ(file.status, 0);
  const std::string err = redirected.working().read("err.txt");
  EXPECT_NE(err.find("Creation du fichier binaire"), std::string::npos);
  EXPECT_EQ(err.find('|'), std::string::npos) << err;
}

}  // namespace
}  // namespace lorvi
