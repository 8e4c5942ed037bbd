// Console texts by locale and the Windows-1252 to UTF-8 and UTF-16
// conversions, checked against the system's iconv.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "text/console_text.h"
#include "text/windows1252.h"

namespace lorvi {
namespace {

// Windows-1252 to `encoding` by the C library's converter; empty when it
// refuses the bytes (the five undefined ones).
std::string iconvFromWindows1252(const std::string& text, const char* encoding) {
  iconv_t converter = iconv_open(encoding, "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  std::string in = text;
  std::string out(text.size() * 4, '\0');
  char* source = in.data();
  char* target = out.data();
  size_t left = in.size();
  size_t room = out.size();
  const size_t done = iconv(converter, &source, &left, &target, &room);
  iconv_close(converter);
  if (done == static_cast<size_t>(-1)) return "";
  out.resize(out.size() - room);
  return out;
}

std::string iconvUtf8(const std::string& text) { return iconvFromWindows1252(text, "UTF-8"); }

// The UTF-16 code units of `text`, as the C library's converter gives them
// in little-endian bytes.
std::u16string iconvUtf16(const std::string& text) {
  const std::string bytes = iconvFromWindows1252(text, "UTF-16LE");
  std::u16string units;
  for (size_t k = 0; k + 1 < bytes.size(); k += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) |
                                   static_cast<unsigned char>(bytes[k + 1]) << 8);
  }
  return units;
}

TEST(Windows1252, EveryDefinedByteConvertsAsTheSystemConverterDoes) {
  int undefined = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::string reference = iconvUtf8(text);
    if (reference.empty()) {
      ++undefined;
      EXPECT_EQ(utf8FromWindows1252(text), "\xEF\xBF\xBD") << byte;
      EXPECT_EQ(utf16FromWindows1252(text), u"\uFFFD") << byte;
      continue;
    }
    // A single high byte is never well-formed UTF-8: it is always converted.
    EXPECT_EQ(utf8FromWindows1252(text), reference) << byte;
    EXPECT_EQ(utf16FromWindows1252(text), iconvUtf16(text)) << byte;
  }
  EXPECT_EQ(undefined, 5);
  const std::string sentence = "Syst\xE8me g\xE9od\xE9sique \x80 \x93 \x9C \xC7""a";
  EXPECT_EQ(utf8FromWindows1252(sentence), iconvUtf8(sentence));
  EXPECT_EQ(utf16FromWindows1252(sentence), iconvUtf16(sentence));
}

TEST(Windows1252, WellFormedUtf8IsKeptAndEverythingElseConverted) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  } const cases[] = {
      {"ASCII unchanged", "E=693524.850 N=1797403.586", "E=693524.850 N=1797403.586"},
      {"a UTF-8 name inside a Windows-1252 text",
       "Fichier donn\xC3\xA9" "es.txt introuvable, d\xE9" "j\xE0",
       "Fichier donn\xC3\xA9" "es.txt introuvable, d\xC3\xA9" "j\xC3\xA0"},
      {"three- and four-byte sequences", "\xE2\x82\xAC \xF0\x9F\x98\x80",
       "\xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"two accented letters in a row are no UTF-8", "cr\xE9\xE9", "cr\xC3\xA9\xC3\xA9"},
      {"an overlong form is converted byte by byte", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate is converted byte by byte", "\xED\xA0\x80",
       "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"a sequence cut by the end of the text", "a\xC3", "a\xC3\x83"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8FromWindows1252(c.text), c.expected) << c.what;
}

// Sets the locale variables of this process for one case, and restores them.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const std::vector<std::pair<const char*, const char*>>& values) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? value : "", value != nullptr);
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  ~LocaleEnvironment() {
    for (const auto& [name, value, set] : saved_) {
      if (set) {
        setenv(name, value.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::tuple<const char*, std::string, bool>> saved_;
};

TEST(ConsoleText, TheLocaleOfTheEnvironmentChoosesUtf8OrFolding) {
  using Encoding = ConsoleEncoding;
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    Encoding expected;
  } const cases[] = {
      {{}, Encoding::kFolded},
      {{{"LANG", "C.UTF-8"}}, Encoding::kUtf8},
      {{{"LANG", "C"}}, Encoding::kFolded},
      // Not installed on every machine: judged by its name.
      {{{"LANG", "fr_FR.UTF-8"}}, Encoding::kUtf8},
      {{{"LANG", "fr_FR.utf8@euro"}}, Encoding::kUtf8},
      {{{"LANG", "fr_FR.ISO-8859-15@euro"}}, Encoding::kFolded},
      {{{"LANG", "fr_FR"}}, Encoding::kFolded},
      // LC_ALL comes first, then LC_CTYPE, then LANG; an empty one is not set.
      {{{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, Encoding::kFolded},
      {{{"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, Encoding::kUtf8},
      {{{"LC_ALL", ""}, {"LC_CTYPE", "fr_FR.UTF-8"}}, Encoding::kUtf8},
  };
  for (const Case& c : cases) {
    LocaleEnvironment environment(c.environment);
    std::string described;
    for (const auto& [name, value] : c.environment) described += std::string(name) + "=" + value + " ";
    EXPECT_EQ(localeConsoleEncoding(), c.expected) << described;
    // Bytes are still classified as in the "C" locale.
    EXPECT_FALSE(std::isalpha(0xE9)) << described;
  }
}

TEST(ConsoleText, ConvertsOrFoldsAsTheEncodingSays) {
  const std::string text = "Syst\xE8me g\xE9od\xE9sique \xC0 \xE7" "a";
  useConsoleEncoding(ConsoleEncoding::kUtf8);
  EXPECT_EQ(consoleText(text), "Syst\xC3\xA8me g\xC3\xA9od\xC3\xA9sique \xC3\x80 \xC3\xA7" "a");
  useConsoleEncoding(ConsoleEncoding::kFolded);
  EXPECT_EQ(consoleText(text), "Systeme geodesique A ca");
}

}  // namespace
}  // namespace lorvi
