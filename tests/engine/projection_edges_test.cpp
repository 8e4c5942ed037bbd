// The edges of the projection methods, end to end: a point that a method
// cannot represent is refused (status 2 in point mode, an error line and no
// value line in file mode), never printed as nan, inf or a folded value; the
// points at the edge that a method does represent agree with PROJ.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

// Two test systems covering the whole earth, on GRS80 (999) and Clarke 1866
// (998), and one projection per edge. PRC fields: code, variant, ellipsoid,
// x0, y0, meridian, unit, lambda0, phi0, k0, phi1, phi2, spare, method, name.
const std::string kEdgeCatalog =
    "ELG 7008 6378206.4 6356583.8 294.978698213898 0.006768657997291094 Clarke 1866\n"
    "REG 998 7008 1 3D Essai Clarke 1866\n"
    "REG 999 7019 1 3D Essai GRS80\n"
    "ZNE 998 2 -180 -90 180 90\n"
    "ZNE 999 2 -180 -90 180 90\n"
    "TYPCOOR 998 1 2 3\n"
    "TYPCOOR 999 1 2 3\n"
    "UNIT 998 1 2 3\n"
    "UNIT 999 1 2 3\n"
    "PRC 930 0 7019 0 0 1 2 0 -90 1 0 0 0 6 Azimutale polaire sud\n"
    "PRC 931 0 7019 0 0 1 2 0 0 1 0 0 0 6 Azimutale equatoriale\n"
    "PRC 932 3 7019 0 0 1 2 0 0 1 0.5 2 0 1 Conique secante 0.5 2\n"
    "PRC 933 1 7008 0 0 1 2 0 18 1 0 0 0 1 Conique tangente 18\n"
    "PRC 934 0 7019 0 0 1 2 0 0 1 0 0 0 2 Mercator transverse\n"
    "PROJ 999 930 2 -180 -90 180 90\n"
    "PROJ 999 931 2 -180 -90 180 90\n"
    "PROJ 999 932 2 -180 -90 180 90\n"
    "PROJ 998 933 2 -180 -90 180 90\n"
    "PROJ 999 934 2 -180 -90 180 90\n";

const std::string kRefused =
    "Point non representable par la projection (hors de son domaine de calcul) !\n";

class ProjectionEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    program.program().write("DataANT.txt", program.program().read("DataANT.txt") + kEdgeCatalog);
  }

  test::ProgramDir program;
};

// Reference values: PROJ 9 `proj -f %.3f` and `invproj -f %.8f` with
//   930: +proj=laea +lat_0=-90 +ellps=GRS80
//   931: +proj=laea +lat_0=0 +ellps=GRS80
//   932: +proj=lcc +lat_1=0.5 +lat_2=2 +ellps=GRS80
//   933: +proj=lcc +lat_1=18 +lat_0=18 +ellps=clrk66
//   934: +proj=tmerc +ellps=GRS80
// where PROJ prints "*" the point is out of the method's domain.
TEST_F(ProjectionEdges, PointsAtTheEdgesAgreeWithProjOrAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
  } const cases[] = {
      {"south polar aspect at its origin: PROJ 0.000 0.000",
       {"-sys1", "999", "-typcoor2", "3", "930", "-lon", "0", "-lat", "-90"}, "0.000 0.000\n", "", 0},
      {"south polar aspect 1e-7 degree from its origin: PROJ 0.000 0.000, its q(pi/2) - q "
       "losing every digit there; the point lies 1.745e-9 rad (11.1 mm along the meridian, "
       "M = 6399594 m at the pole) from the origin, at 30 degrees from the central meridian: "
       "5.6 mm east, 9.7 mm north, which the program keeps",
       {"-sys1", "999", "-typcoor2", "3", "930", "-lon", "30", "-lat", "-89.9999999"},
       "0.006 0.010\n", "", 0},
      {"south polar aspect, the north pole is the bounding circle: PROJ *",
       {"-sys1", "999", "-typcoor2", "3", "930", "-lon", "0", "-lat", "90"}, "", kRefused, 2},
      {"equatorial aspect, the antipode of its origin: PROJ *",
       {"-sys1", "999", "-typcoor2", "3", "931", "-lon", "180", "-lat", "0"}, "", kRefused, 2},
      {"equatorial aspect, inverse of a point off the disc: PROJ *",
       {"-sys1", "999", "-typcoor1", "3", "931", "-E", "20000000", "-N", "0"}, "", kRefused, 2},
      {"secant cone 0.5/2 at the pole, its apex: PROJ 0.000 292411117.538",
       {"-sys1", "999", "-typcoor2", "3", "932", "-lon", "0", "-lat", "90"},
       "0.000 292411117.538\n", "", 0},
      {"secant cone 0.5/2, its apex back to the pole, on the central meridian (PROJ gives "
       "the pole with the longitude -28.99516834)",
       {"-sys1", "999", "-typcoor1", "3", "932", "-E", "0", "-N", "292411117.538"},
       "0.00000000 90.00000000\n", "", 0},
      {"secant cone 0.5/2, the opposite pole: PROJ *",
       {"-sys1", "999", "-typcoor2", "3", "932", "-lon", "0", "-lat", "-90"}, "", kRefused, 2},
      {"secant cone 0.5/2, outside the sector the cone unrolls to: PROJ folds it to "
       "-28.99516834 -89.99997214, no point projects there",
       {"-sys1", "999", "-typcoor1", "3", "932", "-E", "0", "-N", "700000000"}, "", kRefused, 2},
      {"tangent cone at 18 degrees, Clarke 1866, at the pole: PROJ 0.000 19636447.862",
       {"-sys1", "998", "-typcoor2", "3", "933", "-lon", "0", "-lat", "90"},
       "0.000 19636447.862\n", "", 0},
      {"transverse Mercator 91 degrees from its central meridian: PROJ *",
       {"-sys1", "999", "-typcoor2", "3", "934", "-lon", "91", "-lat", "0.01"}, "", kRefused, 2},
      {"transverse Mercator beyond 90 degrees, far from the equator, refused as well",
       {"-sys1", "999", "-typcoor2", "3", "934", "-lon", "120", "-lat", "30"}, "", kRefused, 2},
      {"transverse Mercator near its singular point: PROJ *",
       {"-sys1", "999", "-typcoor2", "3", "934", "-lon", "89", "-lat", "0.01"}, "", kRefused, 2},
      {"a northing just south of the equator: PROJ 0.000 -0.000, printed without its sign",
       {"-sys1", "999", "-typcoor2", "3", "934", "-lon", "0", "-lat", "-0.0000000001"},
       "0.000 0.000\n", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = {"-mode", "0", "-type", "1", "-sys2", c.arguments[1]};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The side not given is geographic, in degrees.
    const bool projectedInput = c.arguments[2] == "-typcoor1";
    arguments.insert(arguments.end(), {projectedInput ? "-typcoor2" : "-typcoor1", "2", "2", "1"});
    const test::RunResult run = runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// In file mode a refused point is an error line alone, with no value line,
// counted as flagged; the points around it are written as usual. The apex of
// the cone is projected, but its convergence and linear alteration, which the
// line would write, have no finite value: an error line too, no zeros.
TEST_F(ProjectionEdges, FileModeWritesTheErrorLineAndNoValueLine) {
  program.working().write("in.txt", "P1 0 90 0\nP2 0 -90 0\nP3 10 45 0\n");
  const test::RunResult run =
      runLorvi(program, {"-v", "-mode", "1", "-type", "1", "-sys1", "999", "-sys2", "999",
                         "-typcoor1", "2", "2", "1", "-typcoor2", "3", "932", "-f1", "2",
                         "in.txt", "-f2", "2", "out.txt"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("\n1 point(s) transforme(s) dans la zone d'application du systeme en "
                         "sortie\n2 point(s) signale(s) par un avertissement ou une erreur\n"
                         "2 point(s) non transforme(s) sur 3, ligne(s) du fichier en entree : 1, 2\n"),
            std::string::npos)
      << run.out;
  const std::vector<std::string> lines = test::linesOf(program.working().read("out.txt"));
  ASSERT_EQ(lines.size(), 22u);
  // PROJ (proj -V): P3 1092270.762 5541087.777, scale 1.38531039
  // (385310.4 mm/km), convergence 0.21815525 degrees (counted the other way
  // here).
  EXPECT_EQ(lines[18],
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Convergence et alt\xE9ration "
            "lin\xE9""aire sans valeur finie en ce point de la projection (sommet du c\xF4ne ou "
            "p\xF4le)");
  EXPECT_EQ(lines[19],
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Point non repr\xE9sentable par "
            "la projection (hors de son domaine de calcul)");
  const std::vector<std::string> p3 = test::wordsOf(lines[20]);
  ASSERT_GE(p3.size(), 6u) << lines[20];
  EXPECT_EQ(p3[0], "P3");
  EXPECT_EQ(p3[1], "1092270.762");
  EXPECT_EQ(p3[2], "5541087.777");
  EXPECT_EQ(p3[4], "-0.218155");
  EXPECT_EQ(p3[5], "385310.4");
  for (const std::string& line : lines) {
    for (const std::string& word : test::wordsOf(line)) {
      EXPECT_TRUE(word.find("nan") == std::string::npos && word != "inf" && word != "-inf")
          << line;
    }
  }
}

// Every method writes the convergence and the linear alteration of its
// points: the equal-area one from the derivatives of its projection (the
// alteration of its scale along the meridian), a conformal one from its
// closed forms; a layout that does not write them (altitudes, without -v)
// converts the apex of a cone like any point. References: PROJ 9 proj -V at
// 10 E 10 N, easting, northing, scale (h for the equal-area method, k for
// the conformal one) and convergence, counted the other way here:
//   931 +proj=laea +lat_0=0 +ellps=GRS80: 1099153.610 1108638.263 1.00017340 1.30930780
//   934 +proj=tmerc +ellps=GRS80: 1101695.905 1122677.354 1.01505072 1.75413019
//   932 at the pole: 0.000 292411117.538
TEST_F(ProjectionEdges, EveryMethodWritesItsConvergenceAndAlteration) {
  struct Case {
    const char* what;
    const char* projection;
    const char* input;   // layout of the input file: heights 2, altitudes 1
    const char* output;  // layout of the output file
    const char* point;
    std::string line;
  } const cases[] = {
      {"equal-area, height layout", "931", "2", "2", "Q1 10 10 5",
       "                  Q1    1099153.610    1108638.263      5.000      -1.309308      173.4"},
      {"transverse Mercator, height layout", "934", "2", "2", "Q1 10 10 5",
       "                  Q1    1101695.905    1122677.354      5.000      -1.754130    15050.7"},
      {"equal-area, altitude layout: no convergence column", "931", "1", "1", "Q1 10 10 5",
       "                  Q1    1099153.610    1108638.263      5.000"},
      {"the apex of a cone, altitude layout: no convergence column", "932", "1", "1", "A 0 90 7",
       "                   A          0.000   292411117.538      7.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.working().write("in.txt", std::string(c.point) + "\n");
    const test::RunResult run =
        runLorvi(program, {"-mode", "1", "-type", "1", "-sys1", "999", "-sys2", "999",
                           "-typcoor1", "2", "2", "1", "-typcoor2", "3", c.projection, "-f1",
                           c.input, "in.txt", "-f2", c.output, "out.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(program.working().read("out.txt"), c.line + "\n");
  }
}

}  // namespace
}  // namespace lorvi
