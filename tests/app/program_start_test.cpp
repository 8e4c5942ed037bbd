/*
 * Checks what CLorviApp::start derives from the current directory and the argument list, by
 * calling it inside the test process and reading the application's fields afterwards. The current
 * directory belongs to the whole process, so startIn changes it for the call and then puts it
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/lorvi_app.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

// Starts an application in `directory` with `arguments` (program name first).
void startIn(CLorviApp& app, const fs::path& directory, const std::vector<std::string>& arguments) {
  const fs::path previous = fs::current_path();
  fs::current_path(directory);
  // These pointers borrow the strings of arguments, which must stay unchanged until start returns.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  app.start(static_cast<int>(argv.size()), argv.data());
  fs::current_path(previous);
}

TEST(ProgramStart, DirectoriesAndArguments) {
  // Resolved through symbolic links, because the system reports the current directory in that form
  // and the cases compare exact strings.
  const std::string tmp = fs::canonical(fs::temp_directory_path()).string();
  struct Case {
    std::string directory, programName, programDirectory, workingDirectory;
  } const cases[] = {
      {tmp, "/opt/lorvi/Lorvi", "/opt/lorvi/", tmp + "/"},
      {tmp, "bin/Lorvi", tmp + "/bin/", tmp + "/"},  // anchored where it started
      // A root directory gets a second separator.
      {"/", "/opt/lorvi/Lorvi", "/opt/lorvi/", "//"},
      // A bare name: the directory of the running executable.
      {tmp, "Lorvi", fs::canonical("/proc/self/exe").parent_path().string() + "/", tmp + "/"},
  };
  for (const Case& c : cases) {
    CLorviApp app;
    startIn(app, c.directory, {c.programName, "-v"});
    EXPECT_EQ(app.programDirectory, c.programDirectory) << c.programName;
    EXPECT_EQ(app.workingDirectory, c.workingDirectory) << c.programName;
    EXPECT_EQ(app.resourceHeaderPath, c.programDirectory + "resource.h");
    EXPECT_EQ(app.resourceScriptPath, c.programDirectory + "Lorvi.rc");
    EXPECT_EQ(app.documentationPath, "doc.txt");
    EXPECT_EQ(app.arguments, (std::vector<std::string>{c.programName, "-v"}));
  }
}

TEST(ProgramStart, KeepsEveryArgument) {
  std::vector<std::string> arguments = {"/opt/lorvi/Lorvi"};
  // With the program name this makes 2501 arguments; comparing whole vectors catches a lost, cut
  // or reordered one.
  for (int k = 0; k < 2500; ++k) arguments.push_back(std::to_string(k));
  CLorviApp app;
  startIn(app, fs::temp_directory_path(), arguments);
  EXPECT_EQ(app.arguments, arguments);
}

}  // namespace
}  // namespace lorvi
