/*
 * Exercises the code that writes and shows the program's French documentation: the letter-folding
 * copy, the HTML rendering, the text file reader and writer, the choice of system and the pager.
 * In-process tests write a source into a temporary working directory, call the function with bare
 * file names and compare the bytes it leaves. The fixture and the scoped variables change the
 * working directory and the environment of the whole process, so both put the old state back. Two
 * tests run the real program as a child instead, because they check its exit status and its error
 * output. Accented letters are given as Windows-1252 bytes in hex escapes.
 */
#include "app/documentation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/app/app_test_support.h"
#include "text/platform.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

// Runs a test body in a temporary working directory.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useShippedResources();
    // The starting directory has to be saved before the change, since TearDown goes back to it.
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time dir_ goes away.
  void TearDown() override { fs::current_path(previous_); }
  // Gives the full path, for calls that take a path rather than a name relative to the working
  // directory.
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  test::TempDir dir_;

 private:
  fs::path previous_;
};

// Sets or unsets an environment variable for the length of a scope.
class ScopedVariable {
 public:
  // The name is kept as a pointer, so it must outlive the object; the callers pass string
  // literals. The old value is copied into a string before the change, because setenv and unsetenv
  // may invalidate what getenv returned.
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // An empty old_ means the variable did not exist, so it is removed again rather than left as an
  // empty string.
  ~ScopedVariable() { set(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // An empty string and no value are different requests: the first leaves the variable set to
  // nothing, the second removes it. The 1 makes setenv replace a value that is already there.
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
// A default-constructed optional holds no value, so it stands for a variable that is absent.
const Environment kUnset;

// Fixes all three variables at once, so that the machine running the tests cannot influence
// detectSystem. They come back when the object leaves its scope, which is why it needs a named
// local variable and not a temporary.
struct SystemEnvironment {
  ScopedVariable ostype, os, windir;
  SystemEnvironment(Environment ostypeValue, Environment osValue, Environment windirValue)
      : ostype("OSTYPE", ostypeValue), os("OS", osValue), windir("windir", windirValue) {}
};

using CopyFolded = InTemporaryDirectory;

// Folding covers only some letters: in the first row E9, E8 and EA become e, E0 becomes a, EF and
// EE become i, while F9, FB, E7 and the capital C9 pass unchanged. A missing last line end is
// added, but an empty source stays empty and gains none.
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
  // A source that cannot be opened must not leave an empty copy behind.
  EXPECT_FALSE(dir_.exists("copie.txt"));
  dir_.write("source.txt", "texte\n");
  testing::internal::CaptureStderr();
  // The source now exists and the target's directory does not, so the message has to name the
  // target.
  copyFolded("source.txt", "dossier/absent/copie.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier dossier/absent/copie.txt\n\n");
}

using WriteHtml = InTemporaryDirectory;

// The head of the document up to its title, and what follows the title.
std::string htmlHead(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"windows-1252\">\n<title>" +
         title + "</title>\n";
}

// The body of a rendered document; empty when it is not one.
std::string htmlBody(const std::string& html) {
  const std::string open = "</head>\n<body>\n";
  const std::string close = "</body>\n</html>\n";
  const size_t from = html.find(open);
  // The opening tags may stand anywhere, but the closing tags must be the very last bytes, so text
  // after them makes the document invalid.
  if (from == std::string::npos || html.size() < close.size() ||
      html.compare(html.size() - close.size(), close.size(), close) != 0) {
    // An empty source gives a valid document whose body is the empty string. This marker keeps a
    // malformed document from passing for that case.
    return "<not a document>";
  }
  // The length is what remains once the head, the 15 bytes of the opening tags and the 16 bytes of
  // the closing tags are taken off; tags that follow each other directly give 0.
  return html.substr(from + open.size(), html.size() - close.size() - from - open.size());
}

// A title comes from a line framed by asterisks; the other rows expect the default "Lorvi".
// Character references carry Unicode numbers, not the source bytes: E8 gives 232, but 9C gives 339
// and 80 gives 8364, and 81, which has no character in Windows-1252, gives 65533.
TEST_F(WriteHtml, RendersTitleOptionsListsAndExamples) {
  struct Case {
    const char* what;
    std::string source, title, body;
  } const cases[] = {
      {"the title line is the title and the heading",
       "\n*** Param\xE8tres de Lorvi ***\n\n\nVoici.\n", "Param&#232;tres de Lorvi",
       "<h1>Param&#232;tres de Lorvi</h1>\n<p>Voici.</p>\n"},
      {"one block per option, each with its explanation",
       "-mode <mode>\nLes valeurs : 0\nou 1.\n-type <type>\nou 2.\n", "Lorvi",
       "<div class=\"option\">\n<p class=\"syntax\"><b>-mode</b> &lt;<i>mode</i>&gt;</p>\n"
       "<p>Les valeurs : 0\nou 1.</p>\n</div>\n"
       "<div class=\"option\">\n<p class=\"syntax\"><b>-type</b> &lt;<i>type</i>&gt;</p>\n"
       "<p>ou 2.</p>\n</div>\n"},
      {"options sharing an explanation, syntax over two lines",
       "[ -alt <type> [ <code du syst\xE8me\naltim\xE9trique> ] ]\n-v\nTexte.\n", "Lorvi",
       "<div class=\"option\">\n<p class=\"syntax\">[ <b>-alt</b> &lt;<i>type</i>&gt; [ &lt;<i>code du "
       "syst&#232;me<br>\naltim&#233;trique</i>&gt; ] ]<br>\n<b>-v</b></p>\n<p>Texte.</p>\n</div>\n"},
      {"running text: numbers and hyphenated words stay, options in bold, escapes",
       "Lon=-61.52 Grande-Terre (-v) -mode. x & y \"z\" >\n", "Lorvi",
       "<p>Lon=-61.52 Grande-Terre (<b>-v</b>) <b>-mode</b>. x &amp; y &quot;z&quot; &gt;</p>\n"},
      {"an angle bracket left open closes with its paragraph",
       "Voir <code\n\nSuite.\n", "Lorvi", "<p>Voir &lt;<i>code</i>&gt;</p>\n<p>Suite.</p>\n"},
      {"placeholders in a row stay apart",
       "-f1 <code du format> <fichier>\n", "Lorvi",
       "<div class=\"option\">\n<p class=\"syntax\"><b>-f1</b> &lt;<i>code du format</i>&gt; "
       "&lt;<i>fichier</i>&gt;</p>\n</div>\n"},
      {"lines underlined with = and - are headings of two levels",
       "Syntaxe\n=======\nTexte.\n\nOptions g\xE9n\xE9rales\n-----------------\n\n-v\nVerbeux.\n",
       "Lorvi",
       "<h2>Syntaxe</h2>\n<p>Texte.</p>\n<h3>Options g&#233;n&#233;rales</h3>\n"
       "<div class=\"option\">\n<p class=\"syntax\"><b>-v</b></p>\n<p>Verbeux.</p>\n</div>\n"},
      {"lines holding a tab are table rows, cut at their tabs",
       "Codes :\n\t1\t[Greenwich]\n\t6  [KRL <b>]\n", "Lorvi",
       "<p>Codes :</p>\n<table>\n<tr><td>1</td><td>[Greenwich]</td></tr>\n"
       "<tr><td>6  [KRL &lt;b&gt;]</td></tr>\n</table>\n"},
      {"examples as typed, their labels as paragraphs",
       "Ligne de commande :\n>Lorvi -init \"a\" -mode 0\n-typcoor2 2 -E 1\nR\xE9sultat :\n"
       "> E=1 N=-2\n",
       "Lorvi",
       "<p>Ligne de commande :</p>\n<pre>&gt;Lorvi -init &quot;a&quot; -mode 0\n-typcoor2 2 -E "
       "1</pre>\n<p>R&#233;sultat :</p>\n<pre>&gt; E=1 N=-2</pre>\n"},
      {"the synopsis as typed", "Lorvi [ -v ] -init <f>\n        -sys2 <c>\n", "Lorvi",
       "<pre>Lorvi [ -v ] -init &lt;f&gt;\n        -sys2 &lt;c&gt;</pre>\n"},
      {"carriage returns and a last line without line break", "un\r\ndeux", "Lorvi",
       "<p>un\ndeux</p>\n"},
      {"bytes beyond ASCII as character references, in every element",
       "\t\xE0\t\x9C\x80\n\xC9t\xE9 \x81\n", "Lorvi",
       "<table>\n<tr><td>&#224;</td><td>&#339;&#8364;</td></tr>\n</table>\n"
       "<p>&#201;t&#233; &#65533;</p>\n"},
      {"empty source", "", "Lorvi", ""},
  };
  // The rows share the same two file names, so each call must replace the previous document
  // completely.
  for (const Case& c : cases) {
    dir_.write("doc.txt", c.source);
    writeHtml("doc.txt", "doc.html");
    const std::string html = dir_.read("doc.html");
    // Only the start of the document is compared; what stands between the title and the end of the
    // head is left free. A document shorter than the expected head fails the comparison without an
    // exception, as substr from 0 just returns what there is.
    EXPECT_EQ(html.substr(0, htmlHead(c.title).size()), htmlHead(c.title)) << c.what;
    EXPECT_EQ(htmlBody(html), c.body) << c.what;
  }
}

TEST_F(WriteHtml, ReportsAFileItCannotOpen) {
  testing::internal::CaptureStderr();
  writeHtml("absent.txt", "doc.html");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier absent.txt\n\n");
  EXPECT_FALSE(dir_.exists("doc.html"));
}

using TextFiles = InTemporaryDirectory;

// The documentation files end their lines as every text the program writes
// (LF here, CR LF on Windows) and read CR LF files as their lines.
TEST_F(TextFiles, EndLinesAsTheSystemsTextsDo) {
  const std::string end = platform::lineEnd();
  ASSERT_TRUE(writeTextFile("texte.txt", "un\n\ndeux\tfin\n"));
  EXPECT_EQ(dir_.read("texte.txt"), "un" + end + end + "deux\tfin" + end);
  struct Case {
    const char* what;
    std::string bytes, text;
  } const cases[] = {
      {"LF", "un\ndeux\n", "un\ndeux\n"},
      {"CR LF", "un\r\ndeux\r\n", "un\ndeux\n"},
      {"a lone CR is no line end", "un\rdeux\r", "un\rdeux\r"},
      {"Windows-1252 bytes kept", "\xE9t\xE9\r\n", "\xE9t\xE9\n"},
  };
  // Reading drops a CR only when an LF follows it, and leaves other bytes alone.
  for (const Case& c : cases) {
    dir_.write("lu.txt", c.bytes);
    std::string text;
    EXPECT_TRUE(readTextFile("lu.txt", text)) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
  // The HTML and the folded copy of a CR LF source are those of its LF twin.
  const std::string source = "\n*** Lorvi ***\n\n-v\nVerbeux, d\xE9tails.\n\t1\t[un]\n";
  std::string crlf;
  // Builds the twin by putting a CR before each LF, so the two sources differ in nothing but their
  // line ends.
  for (char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  dir_.write("lf.txt", source);
  dir_.write("crlf.txt", crlf);
  // Both functions have the same signature, which lets one loop call them through a pointer.
  for (const auto& write : {writeHtml, copyFolded}) {
    ASSERT_TRUE(write("lf.txt", "lf.out"));
    ASSERT_TRUE(write("crlf.txt", "crlf.out"));
    EXPECT_EQ(dir_.read("crlf.out"), dir_.read("lf.out"));
    const std::string written = dir_.read("lf.out");
    // Comparing the two outputs would not notice if both had the wrong line end, so the last bytes
    // are checked against the platform's own.
    EXPECT_EQ(written.substr(written.size() - end.size()), end);
  }
}

// -h that cannot make its usage text (no temporary directory) is a failed
// output, never a success with nothing printed.
TEST(HelpRequest, WithoutItsUsageTextEndsWithTheStatusOfAFailedOutput) {
  test::ProgramDir program;
  // TMPDIR names a directory that was never created, so the temporary file for the usage text
  // cannot be opened. The variable is passed to the child process and not set here.
  const test::RunResult run = test::runProcess(program.executable(), {"-h"}, program.work(), "",
                                               {"TMPDIR=" + (program.work() / "absent").string()});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Impossible d'ouvrir le fichier lorvi-usage\n\n");
  EXPECT_EQ(run.status, 4);
}

// A documentation file that cannot be written whole leaves the previous one
// as it was, and no temporary file: the process may write no file larger
// than 512 bytes (the signal of a file too large ignored, so that the write
// fails with EFBIG).
TEST(DocumentationFiles, AreWrittenWholeOrNotAtAll) {
  // Each row is a way to make the program write a documentation file: no arguments for the usage
  // text, an -init file for the full documentation.
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string file;
  } const cases[] = {
      {"the usage text", {}, "doc.txt"},
      {"the documentation's text", {"-init", "LorviANT.ini"}, "DocLorviAntillesGuyaneBatch.txt"},
  };
  for (const Case& c : cases) {
    test::ProgramDir program;
    program.working().write(c.file, "previous\n");
    // With sh -c, the first word after the script becomes $0 and the others "$@", so the program's
    // path and arguments reach it without further quoting. An ignored signal and the size limit
    // both survive exec, so they hold for the program that replaces the shell.
    std::vector<std::string> arguments = {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                                          program.executable().string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const test::RunResult run = test::runProcess("/bin/sh", arguments, program.work());
    EXPECT_EQ(run.status, 4) << c.what;
    EXPECT_EQ(run.err, "Erreur d'ecriture du fichier " + c.file + " : File too large !\n") << c.what;
    EXPECT_EQ(program.working().read(c.file), "previous\n") << c.what;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(program.work())) {
      left.push_back(entry.path().filename().string());
    }
    // Comparing the whole listing also rules out an HTML file written beside the text. With a
    // single expected name, the unspecified order of the directory iterator does not matter.
    EXPECT_EQ(left, std::vector<std::string>{c.file}) << c.what;
  }
}

// OSTYPE decides alone once it is set, so "darwin22" gives "NO" instead of falling through to the
// other variables. Without it, OS or windir can give "WINDOWS", and with none of the three the
// answer is "UNIX".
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
    // Built anew for each row and destroyed at its end, so no row sees the variables of the one
    // before.
    SystemEnvironment environment(c.ostype, c.os, c.windir);
    EXPECT_EQ(detectSystem(), c.system)
        << c.ostype.value_or("-") << " " << c.os.value_or("-") << " " << c.windir.value_or("-");
  }
}

// Nothing can be escaped inside single quotes in the shell, so a quote in the name closes the
// string, adds an escaped quote and opens it again: l'a becomes 'l'\''a'. A leading dash gets ./
// in front.
TEST(PagerScript, QuotesTheNameForTheShell) {
  EXPECT_EQ(pagerScript("doc.txt"), "more 'doc.txt'");
  EXPECT_EQ(pagerScript("l'\xE9t\xE9"), "more 'l'\\''\xE9t\xE9'");
  EXPECT_EQ(pagerScript("-n"), "more './-n'");  // not an option of more
}

using ShowPaged = InTemporaryDirectory;

// Standard output is a file here, so "more" copies the file and returns.
TEST_F(ShowPaged, ShowsAFileWhateverItsNameHolds) {
  // With all three variables absent detectSystem answers "UNIX", whatever machine runs the test.
  SystemEnvironment unix(kUnset, kUnset, kUnset);
  // The name holds characters a shell would act on: spaces, a quote, a variable, a semicolon and
  // backquotes. Either touch command would create a file if it ran, so the absence of both files
  // below shows that the name stayed plain text.
  const std::string name = "Doc Lorvi l'\xE9t\xE9 $HOME;touch pirate `touch pirate2` \"x\" Batch.txt";
  dir_.write(name, "premi\xE8re page\n");
  testing::internal::CaptureStdout();
  showPaged(name);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("premi\xE8re page\n"), std::string::npos) << shown;
  EXPECT_FALSE(dir_.exists("pirate"));
  EXPECT_FALSE(dir_.exists("pirate2"));
  // The script is a temporary file in the working directory and must be gone once the page has
  // been shown.
  EXPECT_FALSE(dir_.exists("_TmpMore.sh"));
}

TEST_F(ShowPaged, UnknownSystemShowsDocTxt) {
  // This value makes detectSystem answer "NO", and showPaged then ignores the name it was given.
  SystemEnvironment other("darwin22", kUnset, kUnset);
  dir_.write("doc.txt", "la documentation\n");
  // The requested file exists, so its text is missing from the output by choice and not because it
  // could not be found.
  dir_.write("autre.txt", "autre\n");
  testing::internal::CaptureStdout();
  showPaged("autre.txt");
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("la documentation\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("autre\n"), std::string::npos) << shown;
}

TEST_F(ShowPaged, ReportsAScriptItCannotWrite) {
  SystemEnvironment unix(kUnset, kUnset, kUnset);
  // A directory cannot be opened for writing as a file, even by a user whom file permissions would
  // not stop.
  fs::create_directory(path("_TmpMore.sh"));  // the script's name is taken
  dir_.write("doc.txt", "texte\n");
  testing::internal::CaptureStderr();
  showPaged("doc.txt");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier _TmpMore.sh\n\n");
}

}  // namespace
}  // namespace lorvi
