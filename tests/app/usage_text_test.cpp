/*
 * Checks the usage text against its expected lines: a test lets the application write the text to
 * a file in a temporary directory, reads it back, cuts it into lines and looks for runs of
 * consecutive ones. The text has two forms, chosen by a flag: one with meridians and projections
 * fixed for the shipped data, one with those the catalog holds at the time of writing. One shared
 * function checks what both forms must show. Expected texts hold one byte per accented letter,
 * written as hexadecimal escapes, so wording, spacing and line breaks all count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "tests/app/app_test_support.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using Lines = std::vector<std::string>;

// Blank lines stay as empty strings, but the newline that closes the text adds no line of its own:
// "a\n\nb\n" gives "a", "", "b". The end of the vector is therefore the last written line, which
// the check of the closing lines relies on.
Lines splitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether `expected` stands in `lines` as consecutive lines.
bool holdsSequence(const Lines& lines, const Lines& expected) {
  // Whole lines are compared, so a line that merely contains the expected words does not match. An
  // empty `expected` would be found at once in a non-empty text and prove nothing.
  return std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end();
}

// Variadic because the preprocessor splits a braced list at its commas; __VA_ARGS__ puts the list
// together again. The do-while makes the macro one statement, usable in a loop or after an if. The
// list must not be empty, as its first line is printed on failure.
#define EXPECT_SEQUENCE(lines, ...)                                       \
  do {                                                                    \
    const Lines expected_ = __VA_ARGS__;                                  \
    EXPECT_TRUE(holdsSequence(lines, expected_)) << expected_.front();    \
  } while (0)

// Each test gets a fresh application, directory and text, so a catalog changed by one test does
// not reach the next. Within a test they last from one call of usage() to the next.
class WriteUsage : public ::testing::Test {
 protected:
  // Runs before the test body, so the messages are in place before writeUsage is first called.
  void SetUp() override { test::useShippedResources(); }

  // The usage text written by an application started as `programName`.
  Lines usage(const std::string& programName, bool withCatalog) {
    // The first argument stands for the command the program was started by, from which the text
    // takes the name it shows. The list is replaced at each call, so a test may ask for the text
    // again.
    app_.arguments = {programName, "-v"};
    // The data files shipped beside the program give the code lists.
    app_.programDirectory = LORVI_SOURCE_DIR "/data/";
    // The application gets the full path while the directory object reads by bare name; both must
    // name the same file.
    const std::string file = (dir_.path() / "usage.txt").string();
    app_.writeUsage(file, withCatalog);
    text_ = dir_.read("usage.txt");
    return splitLines(text_);
  }

  CLorviApp app_;
  test::TempDir dir_;
  // The text as read, before it is cut into lines: the lines no longer tell whether the last one
  // was closed by a newline.
  std::string text_;
};

// Lines common to both forms, as the usage text must show them.
void expectCommonLines(const Lines& lines) {
  // Literals with no comma between them join into one line, and a comma starts the next. This list
  // is two lines: the option, then its description up to the wrap after "du texte". A change of
  // wording that moves a wrap fails here.
  EXPECT_SEQUENCE(lines, {"-v", "La pr\xE9sence de cette option (v pour verbeux) permet d'obtenir "
                                "du texte"});
  // The leading empty string requires a blank line just before the option.
  EXPECT_SEQUENCE(lines, {"", "-I",
                          "Cette option inverse la demande : les syst\xE8mes g\xE9od\xE9siques, "
                          "les types de"});
  // The two spaces after "transformation" belong to the expected line; the joined literals add
  // none of their own.
  EXPECT_SEQUENCE(lines, {"-mode <mode>",
                          "Les valeurs du mode sont : 0 (mode interactif) ou 1 (mode fichier).",
                          "-type <type de transformation>",
                          "Les valeurs du type de transformation sont : 1 (transformation  "
                          "standard)",
                          "ou 2 (transformation  grille)."});
  // The literal is cut after \xE9 because a hexadecimal escape takes in each hexadecimal digit
  // that follows: without the cut, the "e" of "entrée" would be read as part of the escape. The
  // same cut stands wherever a to f or a digit comes next.
  EXPECT_SEQUENCE(lines, {"-sys1 <code du syst\xE8me g\xE9od\xE9sique en entr\xE9""e>",
                          "-sys2 <code du syst\xE8me g\xE9od\xE9sique en sortie>"});
  // Laid out as the other code lists.
  EXPECT_SEQUENCE(lines, {"\t6\t[KRL 1988 Grande-Terre Basse-Terre]",
                          "\t7\t[KRL 1988 Marie-Galante]", "\t53\t[KRL 2008 La D\xE9sirade]",
                          "\t8\t[KRL 1988 Les Saintes]", "\t12\t[KRL 1988 Saint-Barth\xE9lemy]",
                          "\t9\t[KRL 1988 Saint-Martin]", "\t14\t[KRL 1987 Martinique]",
                          "\t16\t[NGG 1977 Guyane]"});
  // The rule spread over these lines is that -alt names the vertical value the user must give: -he
  // with 1, -H with 2.
  EXPECT_SEQUENCE(lines, {"Le type de coordonn\xE9""e verticale indique quelle valeur est "
                          "donn\xE9""e : -alt 1",
                          "demande la hauteur (option -he), -alt 2 l'altitude (option -H). Une "
                          "valeur",
                          "absente n'est jamais prise \xE9gale \xE0 0 : -alt 1 sans -he, ou -alt "
                          "2 sans -H,"});
  // The vertical systems of each system's geoid grids, in the data file's order.
  EXPECT_SEQUENCE(lines, {"\t486\t16", "\t643\t6", "\t643\t7", "\t643\t53", "\t643\t8",
                          "\t644\t14", "\t645\t12", "\t645\t9", "\t915\t6", "\t915\t7",
                          "\t915\t53", "\t915\t8", "\t915\t12", "\t915\t9", "\t915\t14"});
  // The second line begins with a space, which is compared like the rest.
  EXPECT_SEQUENCE(lines, {"-typcoor1 <type de coordonn\xE9""es en entr\xE9""e > [ <code de "
                          "l'unit\xE9 des coordonn\xE9""es",
                          " g\xE9ographiques> < code du m\xE9ridien origine> | <code de la "
                          "projection> ]"});
  // The codes go straight from 6 to 10. As the lines must be consecutive, a unit listed between
  // them would break the match.
  EXPECT_SEQUENCE(lines, {"Valeurs des codes d'unit\xE9 :", "\t1\t[radians]",
                          "\t2\t[degr\xE9s d\xE9""cimaux]", "\t3\t[grades]",
                          "\t4\t[heures d\xE9""cimales]", "\t5\t[secondes de degr\xE9]",
                          "\t6\t[secondes d'heure]", "\t10\t[degr\xE9s, minutes, secondes]",
                          "\t11\t[heures, minutes, secondes]",
                          "\t12\t[degr\xE9s, minutes d\xE9""cimales]"});
  // The coordinates of point mode are required, never 0 by default.
  EXPECT_SEQUENCE(lines, {"-E <easting> -N <northing> [ -H <altitude> ]",
                          "Param\xE8tres \xE0 utiliser avec -mode 0 -typcoor1 3.",
                          "Les options -E et -N sont n\xE9""cessaires : une coordonn\xE9""e "
                          "absente est refus\xE9""e."});
  // Odd codes end with an altitude, even ones with a height. Codes 1 to 4 put the longitude first,
  // 5 to 8 the latitude; 1, 2, 5 and 6 begin with the point's name.
  EXPECT_SEQUENCE(lines, {"Coordonn\xE9""es g\xE9ographiques :",
                          "\t1\t[Nom Longitude Latitude Altitude]",
                          "\t2\t[Nom Longitude Latitude Hauteur]",
                          "\t3\t[Longitude Latitude Altitude]", "\t4\t[Longitude Latitude Hauteur]",
                          "\t5\t[Nom Latitude Longitude Altitude]",
                          "\t6\t[Nom Latitude Longitude Hauteur]",
                          "\t7\t[Latitude Longitude Altitude]",
                          "\t8\t[Latitude Longitude Hauteur]"});
  // The same numbers mean other layouts for plane coordinates: 3 is "E N Altitude" here and
  // "Longitude Latitude Altitude" above.
  EXPECT_SEQUENCE(lines, {"Coordonn\xE9""es planes :", "\t1\t[Nom E N Altitude]",
                          "\t2\t[Nom E N Hauteur]", "\t3\t[E N Altitude]", "\t4\t[E N Hauteur]"});
  // Covers the whole text, not just the lines expected above.
  for (const std::string& line : lines) {
    // The test for an empty line comes first because back() may not be called on an empty string.
    EXPECT_TRUE(line.empty() || (line.back() != ' ' && line.back() != '\t')) << line;
  }
}

// The name shown has to come from the last part of the path, without its extension:
// "/opt/lorvi.d/Lorvi.exe" gives "Lorvi". The dot in the directory's name would mislead a cut at
// the first dot, which would leave "lorvi".
TEST_F(WriteUsage, ShippedFormCallsTheProgramByItsName) {
  const Lines lines = usage("/opt/lorvi.d/Lorvi.exe", false);
  // Compared by position from the very first line, so nothing may stand before the title.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 15),
            (Lines{"", "*** Param\xE8tres de Lorvi ***", "", "Syntaxe", "=======", "",
                   "Voici la syntaxe de Lorvi ; les param\xE8tres sont \xE0 \xE9""crire sur une",
                   "seule ligne.", "",
                   "Lorvi [ -v ] -init <fichier> -mode <mode> -type <type> -sys1 <code>",
                   "        -sys2 <code> [ -alt <type> [ <code> ]] -typcoor1 <type> [ <unit\xE9>",
                   "        <m\xE9ridien> | <code> ] -typcoor2 <type> [ <unit\xE9> <m\xE9ridien> |",
                   "        <code> ] { -x <x> -y <y> -z <z> | -lon <longitude> -lat <latitude>",
                   "        [ -he <hauteur> ] | -E <easting> -N <northing> [ -H <altitude> ] |",
                   "        -f1 <format> <fichier> -f2 <format> <fichier> [ -utf8 ] [ -csv ] }"}));
  // The shared checks run on this form here and on the catalog form in the next test.
  expectCommonLines(lines);
  // Each system with the EPSG code of its geographic system.
  EXPECT_SEQUENCE(lines, {"\t407\t[Guyane : CSG1967 (KRL 1995)]\tEPSG:4623",
                          "\t424\t[Martinique : Fort Desaix]\tEPSG:4625",
                          "\t425\t[Guadeloupe : Sainte-Anne]\tEPSG:4622",
                          "\t426\t[St-Martin St-Barth : Fort Marigot]\tEPSG:4621",
                          "\t486\t[Guyane : RGFG95]\tEPSG:4624",
                          "\t643\t[Guadeloupe : WGS84]\tEPSG:4558",
                          "\t644\t[Martinique : WGS84]\tEPSG:4558",
                          "\t645\t[St-Martin St-Barth : WGS84]\tEPSG:4558",
                          "\t915\t[Antilles : RGAF09]\tEPSG:5489"});
  // This form names the sections of the data file that must hold the codes; the catalog form ends
  // the sentence at "origine."
  EXPECT_SEQUENCE(lines, {"origine, qui doivent \xEAtre pr\xE9sents dans le fichier de donn\xE9""es "
                          "g\xE9od\xE9siques,",
                          "sections UNIT et LG0."});
  // The closing blank line ends the list, so Greenwich has to be its last meridian.
  EXPECT_SEQUENCE(lines, {"Valeurs des codes des m\xE9ridiens origines :", "\t1\t[Greenwich]", ""});
  EXPECT_SEQUENCE(lines, {"\t220\t[UTM Nord fuseau 20]", "\t221\t[UTM Nord fuseau 21]",
                          "\t222\t[UTM Nord fuseau 22]", "\t920\t[UTM Nord fuseau 20 (GRS80)]",
                          "\t921\t[UTM Nord fuseau 21 (GRS80)]",
                          "\t922\t[UTM Nord fuseau 22 (GRS80)]"});
  // Each pair with the EPSG code of the projected system it makes.
  // Those of the EPSG file beside the program, Guyane's UTM 21 included.
  EXPECT_SEQUENCE(lines, {"\t407\t222\tEPSG:2971", "\t407\t221\tEPSG:3312",
                          "\t424\t220\tEPSG:2973", "\t425\t220\tEPSG:2970",
                          "\t426\t220\tEPSG:2969", "\t486\t922\tEPSG:2972",
                          "\t486\t921\tEPSG:3313", "\t643\t920\tEPSG:4559",
                          "\t644\t920\tEPSG:4559", "\t645\t920\tEPSG:4559",
                          "\t915\t920\tEPSG:5490"});
  // The examples, then the exit statuses, close the text.
  const Lines statuses = {
      "", "Codes de retour", "===============", "",
      "\t0\tdemande trait\xE9""e ; en mode fichier, les probl\xE8mes de chaque point sont "
      "signal\xE9s dans le fichier en sortie (et dans le bilan avec -v).",
      "\t1\tle programme n'a pas pu d\xE9marrer (fichiers de messages, fichier "
      "d'initialisation, fichier de donn\xE9""es g\xE9od\xE9siques, fichier des codes EPSG, "
      "grilles).",
      "\t2\tdemande refus\xE9""e (option inconnue, valeur num\xE9rique invalide, param\xE8tre "
      "absent ou inconnu, code EPSG inconnu, fichiers de coordonn\xE9""es) ou, en mode "
      "interactif, point qui n'a pas pu \xEAtre transform\xE9.",
      "\t3\ten mode fichier, le fichier en sortie est complet mais certains points "
      "n'ont pas pu \xEAtre transform\xE9s (lignes d'erreur) ; leur nombre et les num\xE9ros de "
      "leurs premi\xE8res lignes en entr\xE9""e sont \xE9""crits sur la sortie d'erreur (dans le bilan "
      "avec -v).",
      "\t4\terreur de lecture ou d'\xE9""criture (disque plein, tube ferm\xE9, fichier "
      "illisible) : le fichier en sortie n'est pas produit, celui qui portait d\xE9j\xE0 ce nom "
      "reste tel qu'il \xE9tait.",
      "",
      "Les erreurs et les avertissements sont \xE9""crits sur la sortie d'erreur ; la",
      "sortie standard ne porte que les r\xE9sultats et, avec -v, le compte rendu."};
  // Stops the test on a short text, since stepping back from end() by more lines than there are
  // would leave the vector.
  ASSERT_GE(lines.size(), 16u + statuses.size());
  // Taken from the end, so nothing may follow the last status line. The cast gives the iterator a
  // signed offset.
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(statuses.size()), lines.end()), statuses);
  // Both refused forms are shown: a decimal comma, as in 61,5, and a number followed by other
  // characters, as in 16.2x.
  EXPECT_SEQUENCE(lines, {"Une valeur num\xE9rique s'\xE9""crit en entier, avec un point "
                          "d\xE9""cimal : une valeur",
                          "telle que 61,5 ou 16.2x est refus\xE9""e, et rien n'est transform\xE9."});
  // The examples (their results are checked against the program by the
  // documented examples' test).
  EXPECT_SEQUENCE(lines, {"Quelques exemples", "=================", "", "Ligne de commande :",
                          ">Lorvi -init \"LorviANT.ini\" -mode 0 -type 1 -sys2 915 -sys1 643"});
  // One command wrapped over three lines; the ">" stands on its first line alone.
  EXPECT_SEQUENCE(lines, {">Lorvi -init \"LorviANT.ini\" -mode 1 -type 1 -sys1 915 -sys2 915",
                          "-alt 1 6 -typcoor2 3 920 -typcoor1 2 2 1 -f1 2 "
                          "\"Exemples/TestRGAF09.txt\" -f2 1",
                          "\"Exemples/Resultat_RGAF09_u20.txt\""});
  // Headings of the parts and the option groups, each underlined.
  for (const Lines& heading :
       {Lines{"Options", "======="}, Lines{"Options g\xE9n\xE9rales", "-----------------"},
        Lines{"Syst\xE8mes g\xE9od\xE9siques", "--------------------"},
        Lines{"Fichiers du mode fichier", "------------------------"}}) {
    // Parts are underlined with "=" and option groups with "-", on the line directly below the
    // heading.
    EXPECT_SEQUENCE(lines, heading);
  }
  // Looks at the raw text, because splitLines gives the same lines with or without this last
  // newline. The size check above has already ruled out an empty text.
  EXPECT_EQ(text_.back(), '\n');
}

TEST_F(WriteUsage, CatalogFormListsTheLoadedMeridiansAndProjections) {
  // The catalog of the shipped data file, with meridians and projections
  // of another one.
  std::ifstream data(LORVI_SOURCE_DIR "/data/DataANT.txt", std::ios::binary);
  // The reader returns a value when it fails, so an empty result means the catalog is loaded.
  ASSERT_FALSE(readGeodeticData(data, app_.catalog).has_value());
  CLgo greenwich;
  greenwich.code = 1;
  greenwich.name = "Greenwich";
  CLgo paris;
  paris.code = 3;
  paris.name = "Paris";
  // Replaced after the reading, which would otherwise fill in the file's own records. The geodetic
  // systems stay those of the file, as the shared checks need them.
  app_.catalog.meridians = {greenwich, paris};
  CPrc utm;
  utm.code = 920;
  utm.name = "UTM Nord fuseau 20 (GRS80)";
  CPrc other;
  other.code = 27;
  other.name = "Lambert \xE9tendu";
  // Code 920 is put before 27 so that the check below can tell catalog order from numeric order.
  app_.catalog.projections = {utm, other};

  // The catalog must be complete by now, as its lists are written during this call.
  const Lines lines = usage("Lorvi.exe", true);
  EXPECT_EQ(lines[1], "*** Param\xE8tres de Lorvi ***");
  expectCommonLines(lines);
  EXPECT_SEQUENCE(lines, {"Si le type vaut 2, il doit \xEAtre suivi des codes de l'unit\xE9 et du "
                          "m\xE9ridien",
                          "origine.",
                          "Si le type vaut 3, il doit \xEAtre suivi du code de la projection."});
  // Two meridians, then the blank line that ends the list: nothing else may be listed.
  EXPECT_SEQUENCE(lines, {"Valeurs des codes des m\xE9ridiens origines :", "\t1\t[Greenwich]",
                          "\t3\t[Paris]", ""});
  // The catalog's systems, without EPSG codes when it has no EPSG file.
  EXPECT_SEQUENCE(lines, {"\t407\t[Guyane : CSG1967 (KRL 1995)]",
                          "\t424\t[Martinique : Fort Desaix]"});
  EXPECT_SEQUENCE(lines, {"Valeurs des codes des projections :",
                          "\t920\t[UTM Nord fuseau 20 (GRS80)]", "\t27\t[Lambert \xE9tendu]", ""});
  // The lists shipped for the Antilles and Guyane give way to the catalog's.
  EXPECT_FALSE(holdsSequence(lines, {"\t1\t[Greenwich]", ""}));
  // Projection 220 belongs to the shipped form's list and is not one of the two set above.
  EXPECT_FALSE(holdsSequence(lines, {"\t220\t[UTM Nord fuseau 20]"}));
  EXPECT_FALSE(holdsSequence(lines, {"\t643\t920\tEPSG:4559"}));
  // Without an EPSG file, no EPSG list; with one, its codes in file order.
  EXPECT_FALSE(holdsSequence(lines, {"\tEPSG:5490\t915\t920\t[RGAF09 / UTM zone 20N]"}));
  // The first code has projection 0, a system with no projection. Its line leaves that column
  // empty: "915", two tabs, then the name, where the second code shows 920.
  app_.catalog.epsgCodes = {{5489, 915, 0, "RGAF09"}, {5490, 915, 920, "RGAF09 / UTM zone 20N"}};
  const Lines withEpsg = usage("Lorvi.exe", true);
  EXPECT_SEQUENCE(withEpsg, {"\tEPSG:5489\t915\t\t[RGAF09]",
                             "\tEPSG:5490\t915\t920\t[RGAF09 / UTM zone 20N]"});
}

// Calls writeUsage directly, because usage() would write into the temporary directory, where the
// file can be created.
TEST_F(WriteUsage, ReportsAFileItCannotCreate) {
  app_.arguments = {"Lorvi"};
  // Capture has to start before the call. GetCapturedStderr ends it and returns what was written
  // meanwhile.
  testing::internal::CaptureStderr();
  // The parent directory is missing, so the file cannot be created.
  app_.writeUsage("/absent/dossier/doc.txt", false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Impossible d'ouvrir le fichier /absent/dossier/doc.txt\n\n");
}

}  // namespace
}  // namespace lorvi
