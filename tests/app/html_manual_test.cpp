// The HTML documentation that the program writes is a valid document, as
// HTML Tidy sees it, with one block per option and its examples as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(HtmlManual, IsAValidDocumentForTidy) {
  ASSERT_EQ(std::system("command -v tidy >/dev/null 2>&1"), 0)
      << "HTML Tidy is missing: tools/setup.sh installs it";
  ProgramDir program;
  ASSERT_EQ(program.run({"-init", "LorviANT.ini"}).status, 0);
  const std::string name = "DocLorviAntillesGuyaneBatch.html";
  const std::string html = program.working().read(name);
  ASSERT_FALSE(html.empty());
  const RunResult tidy =
      test::runProcess("/usr/bin/tidy", {"-e", "-q", name}, program.work(), "tidy");
  EXPECT_EQ(tidy.status, 0) << tidy.err;
  EXPECT_EQ(tidy.out + tidy.err, "");

  EXPECT_NE(html.find("<meta charset=\"windows-1252\">"), std::string::npos);
  // Written in ASCII: accents are character references.
  for (char c : html) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_NE(html.find("<title>Param&#232;tres de Lorvi</title>"), std::string::npos);
  // -v, -I, -init, -mode, -type, -sys1/-sys2, -alt, -typcoor1/-typcoor2,
  // -x, -lon, -E, -f1/-f2.
  EXPECT_EQ(occurrences(html, "<div class=\"option\">"), 12u);
  EXPECT_EQ(occurrences(html, "<pre>&gt;Lorvi -init &quot;LorviANT.ini&quot;"), 3u);
  EXPECT_NE(html.find("<pre>&gt; E=693524.850 N=1797403.586 he=-27.310 alt=14.930</pre>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>1</td><td>[Greenwich]</td></tr>"), std::string::npos);
}

}  // namespace
}  // namespace lorvi
