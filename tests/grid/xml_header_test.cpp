// The XML header beside a grid: reading each kind of element, its three
// messages, and the two writers.
#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::TempDir;

std::string document(const std::string& elements) {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n" + elements +
         "</GRID_HEADER>\n";
}

// A grid named dir/grille.mnt whose XML header dir/grille.xml holds `elements`.
struct XmlCase {
  TempDir dir;
  CGrille grid;
  explicit XmlCase(const std::string& elements) {
    dir.write("grille.xml", document(elements));
    grid.NAME = (dir.path() / "grille.mnt").string();
  }
  std::string read() { return grid.readXmlHeader(""); }
};

TEST(XmlHeader, OnlyTheElementsPresentChangeTheirFields) {
  CGrille consistent = test::memoryGrid(4, 3, 1, [](int, int, int) { return 0.0; });
  consistent.INTERPOLATION_TYPE = 0;
  XmlCase xml("\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n");
  const std::string name = xml.grid.NAME;
  xml.grid = consistent;
  xml.grid.NAME = name;
  EXPECT_EQ(xml.read(), "");
  EXPECT_EQ(xml.grid.INTERPOLATION_TYPE, kBilinear);
  EXPECT_EQ(xml.grid.N_COLUMNS, 4);
  EXPECT_EQ(xml.grid.LAYOUT, kSW2E2N);
  EXPECT_EQ(xml.grid.ORIGIN, "UNDEFINED");
  EXPECT_EQ(xml.grid.validate(true), "");
}

TEST(XmlHeader, EachKindOfElementReadsItsText) {
  struct Case {
    const char* elements;
    std::function<void(const CGrille&)> check;
  };
  const Case cases[] = {
      {"<LAYOUT>se2w2n</LAYOUT><NODE_COORD_UNIT>Seconds</NODE_COORD_UNIT>",
       [](const CGrille& g) {
         EXPECT_EQ(g.LAYOUT, 0);
         EXPECT_EQ(g.NODE_COORD_UNIT, kDegrees);
       }},
      {"<LAYOUT>SE2W2N</LAYOUT><INC_UNIT>SECONDS</INC_UNIT><GRID_TYPE>Grille ESRI</GRID_TYPE>",
       [](const CGrille& g) {
         EXPECT_EQ(g.LAYOUT, kSE2W2N);
         EXPECT_EQ(g.INC_UNIT, kSeconds);
         EXPECT_EQ(g.GRID_TYPE, kEsri);
       }},
      {"<VALUES_LOCATION>NODE</VALUES_LOCATION>",
       [](const CGrille& g) { EXPECT_EQ(g.VALUES_LOCATION, 0); }},
      {"<VALUES_LOCATION>PIXEL_CENTER</VALUES_LOCATION>",
       [](const CGrille& g) { EXPECT_EQ(g.VALUES_LOCATION, 1); }},
      {"<X_INC>UNDEFINED</X_INC><X_MIN>UNDEFINED</X_MIN><Y_INC> 0.5km</Y_INC><Y_MIN>abc</Y_MIN>",
       [](const CGrille& g) {
         EXPECT_EQ(g.X_INC, 0);
         EXPECT_EQ(g.X_MIN, 7);
         EXPECT_EQ(g.Y_INC, 0.5);
         EXPECT_EQ(g.Y_MIN, 7);
       }},
      {"<TRANSLATION>0.5,-1.25</TRANSLATION><VALUES_NUMBER>2</VALUES_NUMBER>",
       [](const CGrille& g) {
         EXPECT_EQ(g.TRANSLATION, (std::vector<double>{0.5, -1.25}));
       }},
      {"<VALUES_NUMBER>3</VALUES_NUMBER><TRANSLATION>4</TRANSLATION>",
       [](const CGrille& g) {
         EXPECT_EQ(g.TRANSLATION, (std::vector<double>{4, 0, 0}));
       }},
      {"<VALUES_NUMBER>UNDEFINED</VALUES_NUMBER><INTERPOLATION_ORDER>6</INTERPOLATION_ORDER>",
       [](const CGrille& g) {
         EXPECT_EQ(g.VALUES_NUMBER, 0);
         EXPECT_EQ(g.INTERPOLATION_ORDER, 6);
       }},
      {"<SEP>NO</SEP><EAST_TO_WEST>YES</EAST_TO_WEST><CODE_PREC>oui</CODE_PREC>"
       "<VALUE_UNK_TO_ZERO>YES</VALUE_UNK_TO_ZERO><VALUE_UNK>-9999</VALUE_UNK>",
       [](const CGrille& g) {
         EXPECT_EQ(g.SEP, 0);
         EXPECT_EQ(g.EAST_TO_WEST, 1);
         EXPECT_EQ(g.CODE_PREC, 0);
         EXPECT_TRUE(g.VALUE_UNK_TO_ZERO);
         EXPECT_EQ(g.VALUE_UNK, -9999);
       }},
      {"<VALUES_TYPE>REAL4</VALUES_TYPE><N_COLUMNS>12</N_COLUMNS><N_LINES></N_LINES>",
       [](const CGrille& g) {
         EXPECT_EQ(g.VALUES_TYPE, kReal4);
         EXPECT_EQ(g.valueSize, 4);  // updated last
         EXPECT_EQ(g.N_COLUMNS, 12);
         EXPECT_EQ(g.N_LINES, 5);
       }},
      {"<ORIGIN>Géoïde &amp; co</ORIGIN><MAJOR_F>6378137</MAJOR_F><SQ_EXC_T>UNDEFINED</SQ_EXC_T>"
       "<SHIFT_TYPE>3</SHIFT_TYPE><NODE_COORD_SYST>2</NODE_COORD_SYST>",
       [](const CGrille& g) {
         EXPECT_EQ(g.ORIGIN, "Géoïde & co");
         EXPECT_EQ(g.MAJOR_F, 6378137);
         EXPECT_EQ(g.SQ_EXC_T, 0);
         EXPECT_EQ(g.SHIFT_TYPE, 3);
         EXPECT_EQ(g.NODE_COORD_SYST, 2);
       }},
  };
  for (const Case& c : cases) {
    XmlCase xml(c.elements);
    xml.grid.X_MIN = xml.grid.Y_MIN = 7;
    xml.grid.N_LINES = 5;
    xml.grid.SQ_EXC_T = 0.5;
    ASSERT_EQ(xml.read(), "") << c.elements;
    SCOPED_TRACE(c.elements);
    c.check(xml.grid);
  }
}

TEST(XmlHeader, NameAppliesOnlyToAGridWithoutOne) {
  XmlCase named("<NAME>autre.mnt</NAME>");
  const std::string own = named.grid.NAME;
  EXPECT_EQ(named.read(), "");
  EXPECT_EQ(named.grid.NAME, own);

  TempDir dir;
  dir.write("entete.xml", document("<NAME>autre.mnt</NAME>"));
  dir.write("vide.xml", document("<NAME></NAME>"));
  CGrille fresh;
  EXPECT_EQ(fresh.readXmlHeader((dir.path() / "vide.xml").string()), "");
  EXPECT_EQ(fresh.NAME, "UNDEFINED");
  EXPECT_EQ(fresh.readXmlHeader((dir.path() / "entete.xml").string()), "");
  EXPECT_EQ(fresh.NAME, "autre.mnt");
}

TEST(XmlHeader, MissingUnreadableOrRootlessFilesLeaveTheGridUnchanged) {
  TempDir dir;
  dir.write("casse.xml", "<GRID_HEADER><LAYOUT>SW2N2E</GRID_HEADER>");
  dir.write("racine.xml", "<?xml version=\"1.0\"?>\n<ENTETE><LAYOUT>SW2N2E</LAYOUT></ENTETE>\n");
  CGrille grid;
  grid.NAME = (dir.path() / "absent.mnt").string();
  EXPECT_EQ(grid.readXmlHeader(""),
            "Fichier " + (dir.path() / "absent.xml").string() + " introuvable");
  const std::string broken = (dir.path() / "casse.xml").string();
  EXPECT_EQ(grid.readXmlHeader(broken),
            "Fichier " + broken + " non chargé.\nUne piste : l'élément CDATA n'est pas supporté.");
  EXPECT_EQ(grid.readXmlHeader((dir.path() / "racine.xml").string()),
            "Balise non trouvée : \n<GRID_HEADER>");
  EXPECT_EQ(grid.LAYOUT, 0);
}

// A header with every written field set.
CGrille fullHeader() {
  CGrille grid;
  grid.GRID_TYPE = kNtv2Binary;
  grid.ORIGIN = "IGN & Co <essai>";
  grid.CREATED = "2024";
  grid.VERSION = "V1";
  grid.KEY = "clé";
  grid.DESC = "non écrit";
  grid.LAYOUT = kSE2W2N;
  grid.N_NODES = 6;
  grid.N_COLUMNS = 3;
  grid.N_LINES = 2;
  grid.X_INC = 300;
  grid.Y_INC = 0.125;
  grid.X_MIN = -3600;
  grid.X_MAX = -3000;
  grid.Y_MIN = 180000;
  grid.Y_MAX = 180000.125;
  grid.NODE_COORD_TYPE = 2;
  grid.INC_UNIT = kSeconds;
  grid.NODE_COORD_UNIT = kSeconds;
  grid.NODE_COORD_WRITTEN = 1;
  grid.EAST_TO_WEST = 1;
  grid.VALUES_LOCATION = 1;
  grid.SEP = 0;
  grid.VALUES_NUMBER = 2;
  grid.CODE_PREC = 1;
  grid.VALUES_TYPE = kReal4;
  grid.VALUE_UNK = -88.888801574707;
  grid.VALUE_UNK_TO_ZERO = true;
  grid.TRANSLATION = {0.5, -1.25};
  grid.VALUES_MIN = -1234567;
  grid.VALUES_MAX = 0.000012;
  grid.VALUES_UNIT = kSeconds;
  grid.INTERPOLATION_TYPE = kSpline;
  grid.INTERPOLATION_ORDER = 6;
  grid.CRS_CODE_F = "KRLF:NTFG";
  grid.SYSTEM_F = "NTF";
  grid.MAJOR_F = 6378249.2;
  grid.MINOR_F = 6356515.0;
  grid.SQ_EXC_F = 0.006803487646;
  grid.CRS_CODE_T = "KRLF:RGF93G";
  grid.SYSTEM_T = "RGF93";
  grid.NODE_COORD_SYST = 4;
  grid.SHIFT_TYPE = 5;
  return grid;
}

TEST(XmlHeader, WriterGivesTheDocumentByteForByte) {
  TempDir dir;
  const CGrille grid = fullHeader();
  std::string name = (dir.path() / "sortie.xml").string();
  ASSERT_TRUE(grid.writeXmlHeader(name));
  EXPECT_EQ(
      dir.read("sortie.xml"),
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n"
      "\t<GRID_TYPE>Grille NTV2 binaire little endian</GRID_TYPE>\n"
      "\t<ORIGIN>IGN &amp; Co &lt;essai&gt;</ORIGIN>\n"
      "\t<CREATED>2024</CREATED>\n\t<VERSION>V1</VERSION>\n\t<KEY>clé</KEY>\n"
      "\t<LAYOUT>SE2W2N</LAYOUT>\n\t<N_NODES>6</N_NODES>\n"
      "\t<N_COLUMNS>3</N_COLUMNS>\n\t<N_LINES>2</N_LINES>\n"
      "\t<X_INC>300.000000000000000</X_INC>\n\t<Y_INC>0.125000000000000</Y_INC>\n"
      "\t<X_MIN>3000.000000000000000</X_MIN>\n\t<X_MAX>3600.000000000000000</X_MAX>\n"
      "\t<Y_MIN>180000.000000000000000</Y_MIN>\n\t<Y_MAX>180000.125000000000000</Y_MAX>\n"
      "\t<NODE_COORD_TYPE>LON_LAT</NODE_COORD_TYPE>\n\t<INC_UNIT>SECONDS</INC_UNIT>\n"
      "\t<NODE_COORD_UNIT>SECONDS</NODE_COORD_UNIT>\n"
      "\t<NODE_COORD_WRITTEN>YES</NODE_COORD_WRITTEN>\n\t<EAST_TO_WEST>YES</EAST_TO_WEST>\n"
      "\t<VALUES_LOCATION>PIXEL_CENTER</VALUES_LOCATION>\n\t<SEP>NO</SEP>\n"
      "\t<VALUES_NUMBER>2</VALUES_NUMBER>\n\t<CODE_PREC>YES</CODE_PREC>\n"
      "\t<VALUES_TYPE>REAL4</VALUES_TYPE>\n\t<VALUE_UNK>-88.8888</VALUE_UNK>\n"
      "\t<VALUE_UNK_TO_ZERO>YES</VALUE_UNK_TO_ZERO>\n"
      "\t<TRANSLATION>0.5,-1.25</TRANSLATION>\n"
      "\t<VALUES_MIN>-1.23457e+06</VALUES_MIN>\n\t<VALUES_MAX>1.2e-05</VALUES_MAX>\n"
      "\t<VALUES_UNIT>SECONDS</VALUES_UNIT>\n\t<INTERPOLATION_TYPE>SPLINE</INTERPOLATION_TYPE>\n"
      "\t<INTERPOLATION_ORDER>6</INTERPOLATION_ORDER>\n"
      "\t<CRS_CODE_F>KRLF:NTFG</CRS_CODE_F>\n\t<SYSTEM_F>NTF</SYSTEM_F>\n"
      "\t<MAJOR_F>6378249.2000</MAJOR_F>\n\t<MINOR_F>6356515.0000</MINOR_F>\n"
      "\t<SQ_EXC_F>0.006803487646</SQ_EXC_F>\n"
      "\t<CRS_CODE_T>KRLF:RGF93G</CRS_CODE_T>\n\t<SYSTEM_T>RGF93</SYSTEM_T>\n"
      "\t<MAJOR_T>UNDEFINED</MAJOR_T>\n\t<MINOR_T>UNDEFINED</MINOR_T>\n"
      "\t<SQ_EXC_T>UNDEFINED</SQ_EXC_T>\n"
      "\t<NODE_COORD_SYST>4</NODE_COORD_SYST>\n\t<SHIFT_TYPE>5</SHIFT_TYPE>\n"
      "</GRID_HEADER>\n");
}

TEST(XmlHeader, WrittenHeaderReadsBack) {
  TempDir dir;
  const CGrille written = fullHeader();
  CGrille grid;
  grid.NAME = (dir.path() / "relue.gsb").string();
  std::string name = (dir.path() / "relue.xml").string();
  ASSERT_TRUE(written.writeXmlHeader(name));
  ASSERT_EQ(grid.readXmlHeader(""), "");
  const GridHeader& read = grid;
  const GridHeader& original = written;
  EXPECT_EQ(read.GRID_TYPE, original.GRID_TYPE);
  EXPECT_EQ(read.ORIGIN, original.ORIGIN);
  EXPECT_EQ(read.KEY, original.KEY);
  EXPECT_EQ(read.DESC, "UNDEFINED");  // not written
  EXPECT_EQ(read.LAYOUT, original.LAYOUT);
  EXPECT_EQ(read.N_NODES, original.N_NODES);
  EXPECT_EQ(read.X_INC, original.X_INC);
  EXPECT_EQ(read.Y_MAX, original.Y_MAX);
  // West-positive bounds are written and read west-positive.
  EXPECT_EQ(read.X_MIN, 3000);
  EXPECT_EQ(read.X_MAX, 3600);
  EXPECT_EQ(read.EAST_TO_WEST, 1);
  EXPECT_EQ(read.NODE_COORD_TYPE, original.NODE_COORD_TYPE);
  EXPECT_EQ(read.VALUES_LOCATION, 1);
  EXPECT_EQ(read.SEP, 0);
  EXPECT_EQ(read.VALUES_TYPE, kReal4);
  EXPECT_DOUBLE_EQ(read.VALUE_UNK, -88.8888);  // six significant digits
  EXPECT_EQ(read.TRANSLATION, original.TRANSLATION);
  EXPECT_EQ(read.VALUES_MIN, -1234570);
  EXPECT_EQ(read.INTERPOLATION_TYPE, kSpline);
  EXPECT_EQ(read.INTERPOLATION_ORDER, 6);
  EXPECT_EQ(read.MAJOR_F, original.MAJOR_F);
  EXPECT_EQ(read.SQ_EXC_F, original.SQ_EXC_F);
  EXPECT_EQ(read.MAJOR_T, 0);
  EXPECT_EQ(read.SYSTEM_T, original.SYSTEM_T);
  EXPECT_EQ(read.SHIFT_TYPE, original.SHIFT_TYPE);
}

TEST(XmlHeader, AnEmptyNameWritesBesideTheGrid) {
  TempDir dir;
  CGrille grid = fullHeader();
  grid.NAME = (dir.path() / "grille.gsb").string();
  std::string name;
  ASSERT_TRUE(grid.writeXmlHeader(name));
  EXPECT_EQ(name, (dir.path() / "grille.xml").string());
  EXPECT_TRUE(dir.exists("grille.xml"));
  std::string impossible = (dir.path() / "absent" / "x.xml").string();
  EXPECT_FALSE(grid.writeXmlHeader(impossible));
}

TEST(XmlHeader, PlainWriterUsesIndexesAndFixedDecimals) {
  TempDir dir;
  CGrille grid = fullHeader();
  grid.NAME = "grille.gsb";
  grid.X_INC = 0;
  grid.VALUES_NUMBER = 1;
  grid.TRANSLATION = {2};
  grid.INTERPOLATION_ORDER = 0;
  ASSERT_TRUE(grid.writeXmlHeaderPlain((dir.path() / "plat.xml").string()));
  const std::string text = dir.read("plat.xml");
  for (const char* line :
       {"<GRID_HEADER>\n\t<GRID_TYPE>Grille NTV2 binaire little endian</GRID_TYPE>\n"
        "\t<NAME>grille.gsb</NAME>\n",
        "\t<KEY>clé</KEY>\n\t<DESC>non écrit</DESC>\n\t<LAYOUT>SE2W2N</LAYOUT>\n",
        "\t<X_INC>0.000000</X_INC>\n\t<Y_INC>0.125000</Y_INC>\n\t<X_MIN>3000.000000</X_MIN>\n",
        "\t<VALUES_LOCATION>YES</VALUES_LOCATION>\n",
        "\t<VALUES_TYPE>3</VALUES_TYPE>\n\t<VALUE_UNK>-88.888802</VALUE_UNK>\n",
        "\t<TRANSLATION>2.000000</TRANSLATION>\n",
        "\t<INTERPOLATION_TYPE>4</INTERPOLATION_TYPE>\n"
        "\t<INTERPOLATION_ORDER>0</INTERPOLATION_ORDER>\n",
        "\t<MAJOR_F>6378249.2000</MAJOR_F>\n", "\t<MAJOR_T>0.0000</MAJOR_T>\n",
        "\t<SQ_EXC_T>0.000000000000</SQ_EXC_T>\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace lorvi
