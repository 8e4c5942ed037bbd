// The program started as a user would, with a data file it cannot use.
#include <gtest/gtest.h>

#include "app/lorvi_app.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

// The texts of the program's own resources, read from its directory.
std::string shippedText(const test::ProgramDir& program, int id) {
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  return messageText(id);
}

// The shipped data file with `line` inserted after its first `before` lines.
std::string withLineInserted(const std::string& data, int before, const std::string& line) {
  size_t at = 0;
  for (int k = 0; k < before; ++k) at = data.find('\n', at) + 1;
  return data.substr(0, at) + line + "\n" + data.substr(at);
}

TEST(DataFileEndToEnd, InvalidLineIsShownAndEndsWithStatusOne) {
  test::ProgramDir program;
  const std::string shipped = program.program().read("DataANT.txt");
  const std::string badLine = "REA x La D\xE9sirade 100%s";  // shown whole, folded
  program.program().write("DataANT.txt", withLineInserted(shipped, 20, badLine));

  test::RunResult result = program.run({"-init", "LorviANT.ini", "-mode", "0", "-type", "1"});
  const std::string path = program.dir().string() + "/DataANT.txt";
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, foldAccents(shippedText(program, msg::kDataFileFormatError) + " \"" +
                                    path + "\" :\n" +
                                    shippedText(program, msg::kDataFileLineLabel) + " 21:\n\n\"" +
                                    badLine + "\""));
  EXPECT_NE(result.err.find("\"REA x La Desirade 100%s\""), std::string::npos);
  EXPECT_EQ(result.status, 1);
}

TEST(DataFileEndToEnd, MissingDataFileEndsWithStatusOne) {
  test::ProgramDir program;
  std::filesystem::remove(program.dir() / "DataANT.txt");
  test::RunResult result = program.run({"-init", "LorviANT.ini", "-mode", "0", "-type", "1"});
  const std::string path = program.dir().string() + "/DataANT.txt";
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            foldAccents(shippedText(program, msg::kDataFileNotOpened) + " " + path + " !\n\n"));
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace lorvi
