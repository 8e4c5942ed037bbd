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
  // -v, -I, -init, -mode, -type, -sys1/-sys2, -alt, -typcoor1/-typcoor2, -x,
  // -lon, -E, -f1/-f2, -csv, -utf8.
  EXPECT_EQ(occurrences(html, "<div class=\"option\">"), 14u);
  EXPECT_EQ(occurrences(html, "<pre>&gt;Lorvi -init &quot;LorviANT.ini&quot;"), 4u);
  EXPECT_NE(html.find("<pre>&gt; E=693524.850 N=1797403.586 he=-27.310 alt=15.250</pre>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>1</td><td>[Greenwich]</td></tr>"), std::string::npos);
  // A document: headings for the synopsis, the options and each group of
  // them, the examples and the return codes; the return codes and the
  // vertical systems as tables; placeholders apart; accents in place.
  for (const char* heading :
       {"<h2>Syntaxe</h2>", "<h2>Options</h2>", "<h3>Options g&#233;n&#233;rales</h3>",
        "<h3>Syst&#232;mes g&#233;od&#233;siques</h3>", "<h3>Coordonn&#233;e verticale</h3>",
        "<h3>Types de coordonn&#233;es</h3>", "<h3>Point du mode interactif</h3>",
        "<h3>Fichiers du mode fichier</h3>", "<h2>Quelques exemples</h2>",
        "<h2>Codes de retour</h2>"}) {
    EXPECT_EQ(occurrences(html, heading), 1u) << heading;
  }
  EXPECT_NE(html.find("<h2>Codes de retour</h2>\n<table>\n<tr><td>0</td><td>demande trait"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>53</td><td>[KRL 2008 La D&#233;sirade]</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<b>-f1</b> &lt;<i>code du format du fichier</i>&gt; "
                      "&lt;<i>fichier en entr&#233;e</i>&gt;"),
            std::string::npos);
  EXPECT_NE(html.find("doit &#234;tre compatible"), std::string::npos);
  // The grid formats: one extension cell and one description per row.
  for (const char* row :
       {"<tr><td>.asc</td><td>ESRI ascii (entiers, ou r&#233;els tels que les &#233;crit "
        "GDAL)</td></tr>\n",
        "<tr><td>.gtx</td><td>GTX (g&#233;o&#239;de)</td></tr>\n",
        "<tr><td>.tif .tiff</td><td>TIFF g&#233;od&#233;sique : une bande, g&#233;o&#239;de ; "
        "d&#233;calages en latitude et en longitude, changement de syst&#232;me comme une "
        "NTv2</td></tr>\n"}) {
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(html.find("<tr><td></td><td></td><td>et en longitude"), std::string::npos);
  EXPECT_EQ(html.find("doit etre"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>425</td><td>[Guadeloupe : Sainte-Anne]</td><td>EPSG:4622</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>EPSG:5490</td><td>915</td><td>920</td>"
                      "<td>[RGAF09 / UTM zone 20N]</td></tr>"),
            std::string::npos);
}

}  // namespace
}  // namespace lorvi
