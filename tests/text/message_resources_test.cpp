#include "text/message_resources.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/app_test_support.h"
#include "tests/support/program_dir.h"
#include "text/message_ids.h"

namespace lorvi {
namespace {

const std::string kHeader = LORVI_FIXTURE_DIR "/app/resource.h";
const std::string kScript = LORVI_FIXTURE_DIR "/app/Lorvi.rc";

class MessageResources : public ::testing::Test {
 protected:
  void SetUp() override { use(kHeader, kScript); }
  static void use(const std::string& header, const std::string& script) {
    useMessageFiles(header, script);
  }
};

TEST_F(MessageResources, ReadsTextsAsWritten) {
  struct Case {
    int id;
    std::string text;
  } const cases[] = {
      {100, "premier"},  // the first #define of a number wins; names match whole
      {101, "texte sur la ligne suivante"},
      {102, "sans guillemet fermant\n"},  // an unclosed text keeps its line break
      {103, "a\\nb"},                     // no escape sequence is interpreted
      {104, "avant"},                     // a doubled quote ends the text
      {0, "hexa"},                        // 0x69 reads as its leading digits
      {7, "court"},                       // the #define may be indented
      {111, "suffixe"},
      {108, "apr\xE8s END"},  // the search goes on past END
  };
  for (const Case& c : cases) {
    CString2 holder;
    EXPECT_TRUE(holder.loadString(c.id));
    EXPECT_EQ(holder.text(), c.text) << c.id;
    EXPECT_EQ(messageText(c.id), c.text) << c.id;
  }
}

// The program cannot start without its texts: status 1, the message on
// standard error.
TEST_F(MessageResources, EveryFailureEndsWithStatus1) {
  const auto expectEnd = [](int id, const std::string& printed) {
    EXPECT_EXIT(messageText(id), testing::ExitedWithCode(1), test::exactly(printed))
        << id;
  };
  expectEnd(106, "106 introuvable dans " + kHeader + "\n");  // (106) is no number
  expectEnd(112, "112 introuvable dans " + kHeader + "\n");  // not a #define line
  expectEnd(110, "IDS_ABSENT introuvable dans " + kScript + "\n");
  expectEnd(109, "IDS_AVANT_TABLE introuvable dans " + kScript + "\n");

  const std::string absent = LORVI_FIXTURE_DIR "/app/absent";
  use(absent, kScript);
  expectEnd(100, "Fichier " + absent + " introuvable\n");
  use(kHeader, absent);
  expectEnd(100, "Fichier " + absent + " introuvable\n");

  test::TempDir dir;
  // A file the system refuses is told with its reason, not as missing.
  const std::string tooLong = (dir.path() / std::string(300, 'x')).string();
  use(tooLong, kScript);
  expectEnd(100, "Impossible de lire le fichier " + tooLong + " : File name too long\n");
  use(kHeader, tooLong);
  expectEnd(100, "Impossible de lire le fichier " + tooLong + " : File name too long\n");

  dir.write("Lorvi.rc", "BEGIN\n  IDS_PREMIER \"premier\"\nEND\n// STRINGTABLE\n");
  const std::string noTable = (dir.path() / "Lorvi.rc").string();
  use(kHeader, noTable);
  expectEnd(100, "STRINGTABLE introuvable dans " + noTable + "\n");
}

}  // namespace
}  // namespace lorvi
