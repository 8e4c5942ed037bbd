// The grid file formats other than NTv2: header fields, node order, and the
// failures of each reader.
#include <cmath>

#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::nodeValues;
using test::openWritten;
using test::TempDir;

TEST(TvdText, HeaderFieldsCountsAndDescription) {
  CGrille grid;
  std::string message;
  ASSERT_EQ(grid.readTextHeader("-5.5 8.5 42 51.5 0.1 0.1 2 0 1 0 0 deux  mots\n", message),
            kHeaderRead);
  EXPECT_EQ(grid.N_COLUMNS, 141);
  EXPECT_EQ(grid.N_LINES, 96);
  EXPECT_EQ(grid.N_NODES, 141 * 96);
  EXPECT_EQ(grid.LAYOUT, kNW2E2S);
  EXPECT_EQ(grid.TRANSLATION, std::vector<double>{0});
  EXPECT_EQ(grid.DESC, "deux mots");
  EXPECT_EQ(grid.VALUES_TYPE, kReal8);
  EXPECT_EQ(grid.valueSize, 8);
  EXPECT_EQ(grid.NODE_COORD_UNIT, kDegrees);
  EXPECT_EQ(grid.VALUES_UNIT, kMeters);

  CGrille shift;
  ASSERT_EQ(shift.readTextHeader("0 2 40 41 1 1 4 1 2 1 0.5 -1.25\n", message), kHeaderRead);
  EXPECT_EQ(shift.TRANSLATION, (std::vector<double>{0.5, -1.25}));
  EXPECT_EQ(shift.DESC, "UNDEFINED");  // the last field was the last translation
  EXPECT_EQ(shift.NODE_COORD_WRITTEN, 1);
  EXPECT_EQ(shift.CODE_PREC, 1);
}

TEST(TvdText, RefusedHeadersGiveAMessageOrAPosition) {
  struct Case {
    const char* line;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"0 10 0 5 1 1 4 0 0 0 0\n", kHeaderMessage, "Nombre de valeurs par noeud non valide : 0"},
      {"0 10 0 5 1 1 4 0 -2 0 0\n", kHeaderMessage, "Nombre de valeurs par noeud non valide : -2"},
      {"0 10 0 5 1 1 4 0 1 0 1e3\n", kHeaderMessage,
       "Réel attendu dans l'en-tête peu avant la position 26"},
      {"+1 10 0 5 1 1 4 0 1 0 0\n", kHeaderMessage,
       "Réel attendu dans l'en-tête peu avant la position 3"},
      {"0 10 0 5 1\n", 12, ""},            // ends before its steps
      {"0 10 0 5 1 1 4 0 1 0\n", 22, ""},  // no translation
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    CGrille grid;
    grid.NAME = "g.mnt";
    std::string message;
    EXPECT_EQ(grid.readTextHeader(c.line, message), c.result) << c.line;
    // A message names the grid.
    EXPECT_EQ(message, *c.message == '\0' ? "" : "g.mnt :\n" + std::string(c.message)) << c.line;
  }
}

TEST(TvdText, FirstLineOf999CharactersIsTooLong) {
  TempDir dir;
  CGrille grid;
  const std::string header = "0 1 0 1 1 1 4 0 1 0 0 ";
  const std::string longest = header + std::string(998 - header.size() - 1, 'x') + "\n";
  auto opening = openWritten(dir, grid, "longue.mnt", longest + "1 2\n3 4\n");
  EXPECT_EQ(opening.message, "");
  EXPECT_EQ(grid.DESC.size(), 998 - header.size() - 1);
  opening = openWritten(dir, grid, "tropLongue.mnt", "x" + longest + "1 2\n3 4\n");
  EXPECT_EQ(opening.message, grid.NAME + " :\nLa ligne d'en-tête est trop longue (998 char max)");
  EXPECT_FALSE(dir.exists("tropLongue.bin"));
}

TEST(TvdText, RecordsWithCoordinatesCodesAndWindowsLineEnds) {
  TempDir dir;
  CGrille grid;
  const auto opening =
      openWritten(dir, grid, "codes.mnt",
                  "0 1 40 41 1 1 1 1 2 1 0 0 avec codes\r\n"
                  "0 40 1.5 -1 4\r\n0 41 2.5 -2 5\r\n1 40 3.5 -3 6\r\n1 41 4.5 -4 7\r\n");
  ASSERT_EQ(opening.message, "");
  int code = 0;
  EXPECT_EQ(nodeValues(grid, 0, 1, &code), (std::vector<double>{2.5, -2}));
  EXPECT_EQ(code, 5);
  EXPECT_EQ(nodeValues(grid, 1, 0, &code), (std::vector<double>{3.5, -3}));
  EXPECT_EQ(code, 6);
  EXPECT_EQ(grid.DESC, "avec codes");
}

// A version 2 binary grid (REAL8, SW2E2N) from tools/make_grid_fixtures.py.
std::string versionTwoGrid() {
  return test::readFile(test::gridFixture("egm96_antilles", "egm96_antilles_v2.bin"));
}

TEST(TvdBinary, VersionTwoHasNoValueTypeAndReadsReals) {
  TempDir dir;
  CGrille grid;
  ASSERT_EQ(openWritten(dir, grid, "v2.bin", versionTwoGrid()).message, "");
  // Magic 5, version 4, offset 4, six reals 48, four integers 16, one
  // translation 8, length 4 and "EGM96 v2": four bytes less than version 3.
  EXPECT_EQ(grid.dataOffset, 97);
  EXPECT_EQ(grid.VALUES_TYPE, kReal8);
  EXPECT_EQ(grid.LAYOUT, kSW2E2N);
  EXPECT_EQ(grid.DESC, "EGM96 v2");
  EXPECT_TRUE(grid.fileBacked);
  EXPECT_TRUE(grid.dataReady);
  EXPECT_NE(grid.binaryFile, nullptr);
  EXPECT_NEAR(nodeValues(grid, 0, 0)[0], -37.459320068359375, 0);
}

TEST(TvdBinary, DamagedFilesGiveTheirMessage) {
  const std::string good = versionTwoGrid();
  std::string longDescription = good;
  longDescription.replace(85, 4, std::string("\xff\xff\xff\x7f", 4));
  std::string noValues = good;
  noValues.replace(69, 4, std::string("\xfd\xff\xff\xff", 4));
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // after the grid's name
  };
  const Case cases[] = {
      {"truncated header", good.substr(0, 40), " :\nFin de fichier prématurée dans l'en-tête"},
      {"description beyond the end", longDescription,
       " :\nFin de fichier prématurée dans l'en-tête"},
      {"values number", noValues, " :\nNombre de valeurs par noeud non valide : -3"},
      {"truncated records", good.substr(0, good.size() - 8),
       " :\nLe fichier est trop court pour les 273 noeuds de son en-tête"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille grid;
    const auto opening = openWritten(dir, grid, "abime.bin", c.bytes);
    const std::string expected = c.message[0] == ' ' ? grid.NAME + c.message : c.message;
    EXPECT_EQ(opening.message, expected) << c.what;
    EXPECT_EQ(grid.binaryFile, nullptr) << c.what;
    EXPECT_FALSE(grid.dataReady) << c.what;
  }
}

// A file of another kind or of a version this program does not write is
// refused with a message that names it: the caller decides what that means
// (a start-up failure, or a cache to make again), and nothing is printed.
TEST(TvdBinary, AnotherMagicOrVersionIsRefusedNamingTheFile) {
  TempDir dir;
  CGrille grid;
  std::string bytes = versionTwoGrid();
  bytes[3] = 'F';
  const auto opening = openWritten(dir, grid, "autre.bin", bytes);
  EXPECT_EQ(opening.output, "");
  EXPECT_EQ(opening.message, grid.NAME + " :\nMot-clé imprévu : GRIF");
  const auto empty = openWritten(dir, grid, "vide.bin", "");
  EXPECT_EQ(empty.message, grid.NAME + " :\nMot-clé imprévu : ");
  bytes = versionTwoGrid();
  bytes[5] = 7;
  dir.write("v7.xml", "<GRID_HEADER/>");
  const auto seventh = openWritten(dir, grid, "v7.bin", bytes);
  EXPECT_EQ(seventh.output, "");
  EXPECT_EQ(seventh.message, grid.NAME + " :\nNuméro de version imprévu : 7");
  EXPECT_FALSE(grid.dataReady);
}

TEST(Gravsoft, RowsRunFromTheNorthAndAShortHeaderFailsValidation) {
  TempDir dir;
  CGrille grid;
  const auto opening =
      openWritten(dir, grid, "g.gra", "40 42 0 3 1 1\n1 2 3 4\n5 6 7 8\n9 10 11 12\n");
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(grid.N_COLUMNS, 4);
  EXPECT_EQ(grid.N_LINES, 3);
  EXPECT_EQ(grid.N_NODES, 12);
  EXPECT_EQ(grid.LAYOUT, kNW2E2S);
  EXPECT_EQ(nodeValues(grid, 0, 2), std::vector<double>{1});
  EXPECT_EQ(nodeValues(grid, 3, 0), std::vector<double>{12});

  CGrille shortGrid;
  const auto failed = openWritten(dir, shortGrid, "court.gra", "40 42 0\n");
  EXPECT_EQ(failed.message, shortGrid.NAME +
                                " :\n+ XMin >= XMax\n+ Emprise de la grille non valide\n"
                                "+ Pas non valide\n"
                                "+ Incohérence des limites, pas et nombre de lignes et de "
                                "colonnes\n+ Ajustez mieux les limites et les pas de votre "
                                "grille\n\n(cf fichier XML le cas échéant)");
}

TEST(Surfer, RowsRunFromTheSouthAndOneColumnIsNoStep) {
  TempDir dir;
  CGrille grid;
  const auto opening = openWritten(dir, grid, "s.grd",
                                   "DSAA\n4 3\n0 3\n40 42\n1 12\n1 2 3 4\n5 6 7 8\n9 10 11 12\n");
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(grid.X_INC, 1);
  EXPECT_EQ(grid.Y_INC, 1);
  EXPECT_EQ(grid.LAYOUT, kSW2E2N);
  EXPECT_EQ(nodeValues(grid, 0, 0), std::vector<double>{1});
  EXPECT_EQ(nodeValues(grid, 3, 2), std::vector<double>{12});

  CGrille column;
  const auto failed = openWritten(dir, column, "colonne.grd", "DSAA 1 3 0 1 40 42 0 0 1 2 3\n");
  EXPECT_NE(failed.message.find("+ Pas non valide\n"), std::string::npos) << failed.message;
}

TEST(Esri, NodesAreTheCellCentresAndValuesIntegersUnlessTheXmlSaysOtherwise) {
  TempDir dir;
  CGrille grid;
  const auto opening = openWritten(dir, grid, "e.asc",
                                   "nrows 2\ncellsize 0.5\n# un commentaire\n"
                                   "ncols         3\nxllcorner     0\nyllcorner     40\n"
                                   "NODATA_value  -9999\n1 2 3\n4 5 -9999\n");
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(grid.X_MIN, 0.25);
  EXPECT_EQ(grid.X_MAX, 1.25);
  EXPECT_EQ(grid.Y_MIN, 40.25);
  EXPECT_EQ(grid.Y_MAX, 40.75);
  EXPECT_EQ(grid.N_NODES, 6);
  EXPECT_EQ(grid.VALUE_UNK, -9999);
  EXPECT_EQ(grid.VALUES_TYPE, kInteger2);
  EXPECT_EQ(nodeValues(grid, 0, 1), std::vector<double>{1});
  EXPECT_EQ(nodeValues(grid, 2, 0), std::vector<double>{-9999});
  EXPECT_EQ(test::interpolateAt(grid, 1.0, 40.5).values[0], -9999);
}

TEST(Esri, RefusedHeadersAndValues) {
  struct Case {
    const char* what;
    std::string content;
    std::string message;  // "@n": the header problem at position n
  };
  const Case cases[] = {
      {"blank after a value", "ncols         3 \nnrows 1\n", "@16"},
      {"no NODATA_value", "ncols 3\nnrows 1\ncellsize 1\n",
       " :\nLigne NODATA_value non trouvée avant la fin du fichier"},
      {"NODATA_value not a number", "ncols 3\nNODATA_value -88,5\n",
       " :\nRéel attendu dans l'en-tête peu avant la position 20"},
      {"integer count written as a real", "ncols 3.0\nNODATA_value -9999\n",
       " :\nEntier attendu dans l'en-tête peu avant la position 11 :\nncols 3.0"},
      {"value beyond 16 bits", "ncols 2\nnrows 2\ncellsize 1\nNODATA_value -9999\n7 8\n9 40000\n",
       " :\nGrille incomplète : valeur illisible ou fin du fichier au noeud 4 sur 4"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille grid;
    const auto opening = openWritten(dir, grid, "e.asc", c.content);
    std::string expected = c.message;
    if (expected[0] == '@') expected = test::headerProblem(grid, std::stoi(expected.substr(1)));
    if (expected[0] == ' ') expected = grid.NAME + expected;
    EXPECT_EQ(opening.message, expected) << c.what;
    EXPECT_FALSE(dir.exists("e.bin")) << c.what;
  }
}

TEST(Egm, StepsAreMinutesAndTheSouthIsComputed) {
  TempDir dir;
  CGrille grid;
  const auto opening =
      openWritten(dir, grid, "e.egm", "19 -64 2.5 2.5 3 4\n1 2 3 4 5 6\n7 8 9 10 11 12\n");
  ASSERT_EQ(opening.message, "");
  EXPECT_DOUBLE_EQ(grid.X_INC, 2.5 / 60);
  EXPECT_DOUBLE_EQ(grid.Y_INC, 2.5 / 60);
  EXPECT_DOUBLE_EQ(grid.X_MAX, -64 + 3 * 2.5 / 60);
  EXPECT_DOUBLE_EQ(grid.Y_MIN, 19 - 2 * 2.5 / 60);
  EXPECT_EQ(nodeValues(grid, 0, 2), std::vector<double>{1});
  EXPECT_EQ(nodeValues(grid, 3, 0), std::vector<double>{12});

  CGrille bad;
  const auto failed =
      openWritten(dir, bad, "mauvais.egm", "19 -64 2.5 2.5 3 4\n1 2 3 4 5 x 7 8 9 10 11 12\n");
  EXPECT_EQ(
      failed.message,
      bad.NAME + " :\nGrille incomplète : valeur illisible ou fin du fichier au noeud 6 sur 12");
  EXPECT_FALSE(dir.exists("mauvais.bin"));
}

std::string disHeader(const std::string& corners, const std::string& unit, int width) {
  return "ORTH " + corners + " 1 1 " + unit + " 4 3 A 0 0 B -5 9 METRES " + std::to_string(width) +
         "\nligne sautee\n";
}

TEST(Dis, FixedWidthRowsFromTheNorthWithTheirDeclaredWidth) {
  const std::string corners = "0 42 3 42 0 40 3 40";
  TempDir dir;
  CGrille grid;
  auto opening = openWritten(dir, grid, "d.dis",
                             disHeader(corners, "DEGRES", 3) +
                                 "  1  2  3  4\n"
                                 "  5  6  7  8\n  9 10 11-12\n",
                             test::kBilinearXml, kOpenInMemory);
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(opening.output, "Chargement de la grille  " + grid.NAME + " ...\n\n");
  EXPECT_EQ(grid.SEP, 0);
  EXPECT_TRUE(grid.rowEndSkip);
  EXPECT_EQ(grid.VALUES_TYPE, kInteger4);
  EXPECT_EQ(grid.VALUES_MIN, -5);
  EXPECT_EQ(grid.VALUES_MAX, 9);
  EXPECT_EQ(nodeValues(grid, 0, 2), std::vector<double>{1});
  EXPECT_EQ(nodeValues(grid, 3, 0), std::vector<double>{-12});

  // Values six characters wide stay six wide after the XML header.
  CGrille wide;
  opening = openWritten(dir, wide, "large.dis",
                        disHeader(corners, "METRES", 6) +
                            "     1     2     3     4\n"
                            "     5     6     7     8\n  9000 10000 11000-12000\n");
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(wide.NAME, (dir.path() / "large.bin").string());
  EXPECT_EQ(nodeValues(wide, 2, 0), std::vector<double>{11000});
  EXPECT_EQ(nodeValues(wide, 3, 0), std::vector<double>{-12000});
  // Coordinates in metres, as the header of the text grid says.
  CGrille header;
  opening =
      openWritten(dir, header, "metres.dis",
                  disHeader(corners, "METRES", 3) + "  1  2  3  4\n  1  2  3  4\n  1  2  3  4\n",
                  test::kBilinearXml, kOpenHeaderOnly);
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(header.NODE_COORD_UNIT, kMeters);
  EXPECT_EQ(header.INC_UNIT, kMeters);
  EXPECT_EQ(header.VALUES_UNIT, kMeters);
}

TEST(Dis, RefusedHeaders) {
  struct Case {
    const char* what;
    std::string content;
    std::string message;
  };
  const Case cases[] = {
      {"south-east corner", disHeader("0 42 3 42 0 40 2 40", "DEGRES", 3),
       " :\nGrille non orthogonale"},
      {"north-east corner", disHeader("0 42 3 41 0 40 3 40", "DEGRES", 3),
       " :\nGrille non orthogonale"},
      {"keyword", "ORT" + disHeader("0 42 3 42 0 40 3 40", "DEGRES", 3).substr(4),
       " :\nMot-clé ORTH non trouvé"},
      {"width", disHeader("0 42 3 42 0 40 3 40", "DEGRES", 0),
       " :\nLargeur des valeurs non valide dans l'en-tête : 0"},
      {"ends on its header line", "ORTH 0 42 3 42 0 40 3 40 1 1 DEGRES 4 3 A 0 0 B -5 9 METRES 3",
       " :\nLe fichier est trop court pour les 12 noeuds de son en-tête"},
      {"ends after two rows",
       disHeader("0 42 3 42 0 40 3 40", "DEGRES", 3) + "  1  2  3  4\n  5  6  7  8\n",
       " :\nGrille incomplète : valeur illisible ou fin du fichier au noeud 9 sur 12"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille grid;
    const auto opening = openWritten(dir, grid, "d.dis", c.content);
    EXPECT_EQ(opening.message, c.message[0] == ' ' ? grid.NAME + c.message : c.message) << c.what;
    EXPECT_FALSE(dir.exists("d.bin")) << c.what;
  }
}

}  // namespace
}  // namespace lorvi

namespace lorvi {
namespace {

// A count far below INT_MIN is clamped to it; counts are refused before any
// "count - 1", which would overflow.
TEST(NodeCounts, HugeNegativeCountsAreRefusedByEveryReader) {
  struct Case {
    const char* name;
    std::string content;
    std::string xml;
    std::string message;  // " ...": after the grid's NAME
  };
  const std::string huge = "-99999999999";
  const std::string disCorners = "0 42 3 42 0 40 3 40";
  const Case cases[] = {
      {"e.egm", "16 -62 1 1 " + huge + " 3\n1 2 3\n", test::kBilinearXml,
       " :\nNombre de colonnes ou de lignes non valide : 3 x -2147483648"},
      {"s.grd", "DSAA " + huge + " 3 0 1 0 1 0 1\n1 2 3\n", test::kBilinearXml,
       " :\nNombre de colonnes ou de lignes non valide : -2147483648 x 3"},
      {"a.asc",
       "ncols " + huge + "\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1\nNODATA_value -9999\n"
       "1 2 3\n",
       test::kBilinearXml, " :\nNombre de colonnes ou de lignes non valide : -2147483648 x 3"},
      {"d.dis", disHeader(disCorners, "DEGRES", 3) + "  1  2  3  4\n",
       std::string(test::kBilinearXml) + "<N_COLUMNS>" + huge + "</N_COLUMNS>",
       " :\n+ Incohérence des limites, pas et nombre de lignes et de colonnes\n"
       "+ Ajustez mieux les limites et les pas de votre grille\n\n(cf fichier XML le cas échéant)"},
      {"z.dis", disHeader(disCorners, "DEGRES", 3) + "  1  2  3  4\n",
       std::string(test::kBilinearXml) + "<N_LINES>0</N_LINES>",
       " :\n+ Incohérence des limites, pas et nombre de lignes et de colonnes\n"
       "+ Ajustez mieux les limites et les pas de votre grille\n\n(cf fichier XML le cas échéant)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille grid;
    const auto opening = openWritten(dir, grid, c.name, c.content, c.xml);
    const std::string expected = c.message[0] == ' ' ? grid.NAME + c.message : c.message;
    EXPECT_EQ(opening.message, expected) << c.name;
    EXPECT_FALSE(dir.exists(std::string(c.name, 1) + ".bin")) << c.name;
  }
}

}  // namespace
}  // namespace lorvi
