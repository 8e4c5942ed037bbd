// Spreadsheet files (-csv) end to end: a file as a French spreadsheet
// exports it gives one row per point with the point's message in its last
// column, written so that the spreadsheet opens it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/csv_fields.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

TEST(CsvFields, QuotedFieldsHoldSeparatorsAndQuotes) {
  EXPECT_EQ(csv::splitFields("a;\"b;c\";\"d \"\"e\"\"\";;f"),
            (std::vector<std::string>{"a", "b;c", "d \"e\"", "", "f"}));
  EXPECT_EQ(csv::splitFields(""), (std::vector<std::string>{""}));
  EXPECT_EQ(csv::splitFields("\"open;to the end"), (std::vector<std::string>{"open;to the end"}));
  EXPECT_EQ(csv::field("plain name"), "plain name");
  EXPECT_EQ(csv::field("a;b"), "\"a;b\"");
  EXPECT_EQ(csv::field("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(csv::field(" padded"), "\" padded\"");
  EXPECT_EQ(csv::decimalComma(-61.5, 3), "-61,500");
}

// The README's example point (RGAF09 to UTM 20 with the altitude of vertical
// system 6: 693524.850 1797403.586 15.250, agreeing with PROJ), in rows of a
// spreadsheet file with a header, CR LF line ends, decimal commas, names with
// spaces, accents, a separator and quotes, under a file name with accents.
TEST(CsvFiles, EveryRowKeepsItsPlaceAndItsMessage) {
  test::ProgramDir program;
  program.working().write(
      "relev\xE9 terrain.csv",
      "Nom;Longitude;Latitude;Hauteur\r\n"
      "Pointe \xE0 Pitre;-61,18920447;16,24962344;-27,31\r\n"
      "\"Borne \"\"12\"\"; quai\";-61.18920447;16.24962344;-27.310\r\n"
      "Sans hauteur;-61,18920447;16,24962344;\r\n"
      "Lettres;-61,18920447;16,2x;-27,31\r\n"
      "\r\n"
      "Dernier;-61,18920447;16,24962344;-27,31;colonne en plus\r\n");
  const test::RunResult run = test::runLorvi(
      program, {"-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915", "-alt", "1", "6",
                "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-csv", "-f1", "2",
                "relev\xE9 terrain.csv", "-f2", "1", "r\xE9sultat.csv"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "2 point(s) non transforme(s) sur 5, ligne(s) du fichier en entree : 4, 5\n");
  EXPECT_EQ(program.working().read("r\xE9sultat.csv"),
            "Nom;E;N;Altitude;Message\n"
            "Pointe \xE0 Pitre;693524,850;1797403,586;15,250;\n"
            "\"Borne \"\"12\"\"; quai\";693524,850;1797403,586;15,250;\n"
            "Sans hauteur;;;;hauteur absente de la ligne (3e valeur du format)\n"
            "Lettres;;;;mauvais format de point\n"
            "Dernier;693524,850;1797403,586;15,250;\n");
}

// A first line that holds a point is a point, not a header: nothing is
// passed over unread. Without a name column, the rows hold the values alone.
TEST(CsvFiles, AFirstLineWithAPointIsConverted) {
  test::ProgramDir program;
  program.working().write("in.csv", "-61,18920447;16,24962344;-27,31\n");
  const test::RunResult run = test::runLorvi(
      program, {"-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915", "-alt", "1", "6",
                "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "4", "in.csv", "-f2",
                "3", "out.csv", "-csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(program.working().read("out.csv"),
            "E;N;Altitude;Message\n693524,850;1797403,586;15,250;\n");
}

}  // namespace
}  // namespace lorvi
