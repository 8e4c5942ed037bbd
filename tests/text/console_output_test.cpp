// What a Windows console is given (UTF-16) and what a redirected standard
// stream receives (bytes): the same assertions hold on Linux and, under
// Wine, on Windows (tools/windows_test.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "text/console_text.h"
#include "text/platform.h"
#include "text/windows1252.h"

namespace lorvi {
namespace {

TEST(Utf16FromWindows1252, ProgramBytesAndKeptUtf8BecomeTheirCharacters) {
  struct Case {
    const char* what;
    std::string text;
    std::u16string expected;
  } const cases[] = {
      {"ASCII, line ends kept", "E=693524.850\n", u"E=693524.850\n"},
      {"accented letters of the messages", "Syst\xE8me g\xE9od\xE9sique \xC0 \xE7" "a \xC9",
       u"Syst\u00E8me g\u00E9od\u00E9sique \u00C0 \u00E7a \u00C9"},
      {"the bytes 0x80-0x9F are no Latin-1 controls", "\x80 \x85 \x8C \x92 \x9C \x9F",
       u"\u20AC \u2026 \u0152 \u2019 \u0153 \u0178"},
      {"an undefined byte is the replacement character", "a\x81" "b\x9D",
       u"a\uFFFDb\uFFFD"},
      {"a UTF-8 file name inside a Windows-1252 message",
       "Fichier R\xC3\xA9sultat_\xCE\xA9.txt : \xE9" "crit",
       u"Fichier R\u00E9sultat_\u03A9.txt : \u00E9crit"},
      {"a text already converted to UTF-8", "Syst\xC3\xA8me \xE2\x82\xAC",
       u"Syst\u00E8me \u20AC"},
      {"beyond U+FFFF: a surrogate pair", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"a cut sequence is read byte by byte", "a\xC3", u"a\u00C3"},
      {"an overlong form is read byte by byte", "\xC0\xAF", u"\u00C0\u00AF"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(utf16FromWindows1252(c.text), c.expected) << c.what;
}

// A file standing for a redirected standard stream, read back after each
// write.
class RedirectedStream : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = platform::temporaryDirectory() + "/lorvi-console-XXXXXX";
    const int descriptor = platform::createUniqueFile(name_);
    ASSERT_GE(descriptor, 0);
    platform::closeDescriptor(descriptor);
  }
  void TearDown() override {
    useConsoleEncoding(ConsoleEncoding::kFolded);
    platform::removeFile(name_);
  }
  std::string printed(std::string_view shown) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::openStream(name_, "w+b"),
                                                          std::fclose);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return "";
    EXPECT_FALSE(platform::isSystemConsole(file.get()));
    printOnConsole(file.get(), shown);
    std::rewind(file.get());
    std::string bytes;
    for (int c; (c = std::fgetc(file.get())) != EOF;) bytes += static_cast<char>(c);
    return bytes;
  }

 private:
  std::string name_;
};

TEST_F(RedirectedStream, GetsTheBytesOfTheConsoleEncoding) {
  const std::string message = "Syst\xE8me g\xE9od\xE9sique inconnu ";
  const std::string name = "R\xC3\xA9sultat.txt";  // UTF-8, as on Windows
  struct Case {
    const char* what;
    ConsoleEncoding encoding;
    bool systemConsole;
    std::string added;  // the file name put after the message
    std::string bytes;
  } const cases[] = {
      {"a UTF-8 locale or code page", ConsoleEncoding::kUtf8, false, name,
       "Syst\xC3\xA8me g\xC3\xA9od\xC3\xA9sique inconnu R\xC3\xA9sultat.txt\n"},
      {"code page 1252", ConsoleEncoding::kWindows1252, false, name, message + name + "\n"},
      {"any other: folded", ConsoleEncoding::kFolded, false, "a.txt",
       "Systeme geodesique inconnu a.txt\n"},
      // With a console beside, the texts keep every character for it; the
      // redirected stream still gets the bytes of its code page.
      {"folded beside a system console", ConsoleEncoding::kFolded, true, "a.txt",
       "Systeme geodesique inconnu a.txt\n"},
      {"UTF-8 beside a system console", ConsoleEncoding::kUtf8, true, name,
       "Syst\xC3\xA8me g\xC3\xA9od\xC3\xA9sique inconnu R\xC3\xA9sultat.txt\n"},
  };
  for (const Case& c : cases) {
    useConsoleEncoding(c.encoding, c.systemConsole);
    EXPECT_EQ(printed(consoleText(message) + c.added + "\n"), c.bytes) << c.what;
  }
}

TEST_F(RedirectedStream, TextsBesideASystemConsoleLoseNoCharacter) {
  const std::string message = "Syst\xE8me \xE9";
  useConsoleEncoding(ConsoleEncoding::kFolded, true);
  EXPECT_EQ(consoleText(message), message);
  EXPECT_EQ(utf16FromWindows1252(consoleText(message)), u"Syst\u00E8me \u00E9");
  // The pager's copy is a file shown through the code page: folded.
  EXPECT_EQ(pagedText(message), "Systeme e");
  EXPECT_EQ(consoleEncoding(), ConsoleEncoding::kFolded);
  useConsoleEncoding(ConsoleEncoding::kUtf8, true);
  EXPECT_EQ(pagedText(message), "Syst\xC3\xA8me \xC3\xA9");
}

}  // namespace
}  // namespace lorvi
