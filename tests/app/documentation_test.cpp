#include "app/documentation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/app/app_test_support.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

// Runs a test body in a temporary working directory.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useShippedResources();
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override { fs::current_path(previous_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  test::TempDir dir_;

 private:
  fs::path previous_;
};

// Sets or unsets an environment variable for the length of a scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedVariable() { set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

using Environment = std::optional<std::string>;
const Environment kUnset;

struct SystemEnvironment {
  ScopedVariable ostype, os, windir;
  SystemEnvironment(Environment ostypeValue, Environment osValue, Environment windirValue)
      : ostype("OSTYPE", ostypeValue), os("OS", osValue), windir("windir", windirValue) {}
};

using CopyFolded = InTemporaryDirectory;

TEST_F(CopyFolded, FoldsItsOwnSetOfLettersAndEndsEveryLine) {
  struct Case {
    std::string source, copy;
  } const cases[] = {
      {"\xE9\xE8\xEA \xE0 \xEF\xEE\n\xF9\xFB\xE7 \xC9\n", "eee a ii\n\xF9\xFB\xE7 \xC9\n"},
      {"sans fin de ligne", "sans fin de ligne\n"},
      {"\n\nfin\n", "\n\nfin\n"},
      {"", ""},
      {std::string(3000, '\xE9') + "\n", std::string(3000, 'e') + "\n"},  // no line limit
  };
  for (const Case& c : cases) {
    dir_.write("source.txt", c.source);
    copyFolded("source.txt", "copie.txt");
    EXPECT_EQ(dir_.read("copie.txt"), c.copy);
  }
}

TEST_F(CopyFolded, ReportsAFileItCannotOpen) {
  testing::internal::CaptureStderr();
  copyFolded("absent.txt", "copie.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier absent.txt\n\n");
  EXPECT_FALSE(dir_.exists("copie.txt"));
  dir_.write("source.txt", "texte\n");
  testing::internal::CaptureStderr();
  copyFolded("source.txt", "dossier/absent/copie.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier dossier/absent/copie.txt\n\n");
}

using WriteHtml = InTemporaryDirectory;

const std::string kHtmlStart =
    "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>\n"
    "<FONT FACE=\"Times New Roman\" SIZE=3> <P ALIGN=\"LEFT\">\n";
const std::string kHtmlEnd = "\n</P>\n</BODY></HTML>\n";
const std::string kTabParagraph =
    "<FONT FACE=\"Times New Roman\" SIZE=3 > <P ALIGN=\"LEFT\" "
    "style='margin:0cm;margin-bottom:.0001pt'>";

TEST_F(WriteHtml, RendersOptionsBracketsNumbersAndLists) {
  struct Case {
    const char* what;
    std::string source, body;
  } const cases[] = {
      {"option names in bold up to a blank, a bracket, a point or a comma",
       "-sys1 <code> (-alt) [-f1] -mode. -v, x\n",
       "<b>-sys1</b> <i>code</i> (<b>-alt</b>) [<b>-f1</b>] <b>-mode</b>. <b>-v</b>, x\n"},
      {"negative numbers stay, hyphenated words turn bold from the hyphen",
       "> Lon=-61.52 he=-27.310 Grande-Terre Basse-Terre]\n",
       "> Lon=-61.52 he=-27.310 Grande<b>-Terre</b> Basse<b>-Terre</b>]\n"},
      {"an angle bracket may close on a later line; a lone > is copied",
       "[ <code du syst\xE8me\naltim\xE9trique> ] >\n",
       "[ <i>code du syst\xE8me\naltim\xE9trique</i> ] >\n"},
      {"an empty line closes the paragraph", "un\n\ndeux\n",
       "un\n</P>\n\n\n<FONT FACE=\"Times New Roman\" SIZE=3> <P ALIGN=\"LEFT\">\ndeux\n"},
      {"a line of blanks closes it as well", "un\n  \ndeux\n",
       "un\n</P>\n  \n\n<FONT FACE=\"Times New Roman\" SIZE=3> <P ALIGN=\"LEFT\">\ndeux\n"},
      {"a line holding a tab is a paragraph of its own, copied after the tab",
       "Codes :\n\t1\t[-x <a> Grande-Terre]\n",
       "Codes :\n" + kTabParagraph + "\t1\t[-x <a> Grande-Terre]\n</P>\n"},
      {"a line break that ends an option does not end the line",
       "-v\n\t2\t[b]\nsuite\n",
       kTabParagraph + "<b>-v</b>\n\t2\t[b]\n</P>\nsuite\n"},
      {"nothing is added to a last line without line break", "fin", "fin"},
      {"an option that runs to the end of the source is closed", "voir -alt",
       "voir <b>-alt</b>"},
      {"empty source", "", ""},
  };
  for (const Case& c : cases) {
    dir_.write("doc.txt", c.source);
    writeHtml("doc.txt", "doc.html");
    EXPECT_EQ(dir_.read("doc.html"), kHtmlStart + c.body + kHtmlEnd) << c.what;
  }
}

TEST_F(WriteHtml, ReportsAFileItCannotOpen) {
  testing::internal::CaptureStderr();
  writeHtml("absent.txt", "doc.html");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier absent.txt\n\n");
  EXPECT_FALSE(dir_.exists("doc.html"));
}

TEST(DetectSystem, FromTheEnvironment) {
  struct Case {
    Environment ostype, os, windir;
    const char* system;
  } const cases[] = {
      {kUnset, kUnset, kUnset, "UNIX"},
      {kUnset, kUnset, "C:\\Windows", "WINDOWS"},
      {"linux-gnu", kUnset, kUnset, "UNIX"},
      {"unix", kUnset, "C:\\Windows", "UNIX"},
      {"linux", "Windows_NT", kUnset, "UNIX"},  // OSTYPE is read first
      {kUnset, "Windows_NT", kUnset, "WINDOWS"},
      {kUnset, "windows", kUnset, "WINDOWS"},
      {"darwin22", kUnset, kUnset, "NO"},
      {"Linux", kUnset, kUnset, "NO"},  // the case counts
      {"lin", kUnset, kUnset, "NO"},
      {"", "Windows_NT", kUnset, "NO"},  // set, even empty, it decides
  };
  for (const Case& c : cases) {
    SystemEnvironment environment(c.ostype, c.os, c.windir);
    EXPECT_EQ(detectSystem(), c.system)
        << c.ostype.value_or("-") << " " << c.os.value_or("-") << " " << c.windir.value_or("-");
  }
}

TEST(PagerScript, QuotesTheNameForTheShell) {
  EXPECT_EQ(pagerScript("doc.txt"), "more 'doc.txt'");
  EXPECT_EQ(pagerScript("l'\xE9t\xE9"), "more 'l'\\''\xE9t\xE9'");
  EXPECT_EQ(pagerScript("-n"), "more './-n'");  // not an option of more
}

using ShowPaged = InTemporaryDirectory;

// Standard output is a file here, so "more" copies the file and returns.
TEST_F(ShowPaged, ShowsAFileWhateverItsNameHolds) {
  SystemEnvironment unix(kUnset, kUnset, kUnset);
  const std::string name = "Doc Lorvi l'\xE9t\xE9 $HOME;touch pirate `touch pirate2` \"x\" Batch.txt";
  dir_.write(name, "premi\xE8re page\n");
  testing::internal::CaptureStdout();
  showPaged(name);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("premi\xE8re page\n"), std::string::npos) << shown;
  EXPECT_FALSE(dir_.exists("pirate"));
  EXPECT_FALSE(dir_.exists("pirate2"));
  EXPECT_FALSE(dir_.exists("_TmpMore.sh"));
}

TEST_F(ShowPaged, UnknownSystemShowsDocTxt) {
  SystemEnvironment other("darwin22", kUnset, kUnset);
  dir_.write("doc.txt", "la documentation\n");
  dir_.write("autre.txt", "autre\n");
  testing::internal::CaptureStdout();
  showPaged("autre.txt");
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("la documentation\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("autre\n"), std::string::npos) << shown;
}

TEST_F(ShowPaged, ReportsAScriptItCannotWrite) {
  SystemEnvironment unix(kUnset, kUnset, kUnset);
  fs::create_directory(path("_TmpMore.sh"));  // the script's name is taken
  dir_.write("doc.txt", "texte\n");
  testing::internal::CaptureStderr();
  showPaged("doc.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier _TmpMore.sh\n\n");
}

}  // namespace
}  // namespace lorvi
