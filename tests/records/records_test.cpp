#include "records/records.h"

#include <gtest/gtest.h>

#include <string>

#include "records/field_reader.h"

namespace lorvi {
namespace {

// Ellipsoids and meridians that systems and projections may name.
struct References {
  std::deque<CElg> ellipsoids;
  std::deque<CLgo> meridians;
  References() {
    ellipsoids.resize(2);
    ellipsoids[0].code = 7022;
    ellipsoids[0].name = "Hayford";
    ellipsoids[1].code = 7019;
    ellipsoids[1].name = "GRS80";
    meridians.resize(2);
    meridians[0].code = 1;
    meridians[0].name = "Greenwich";
    meridians[1].code = 3;
    meridians[1].name = "Paris";
  }
};

TEST(Records, EllipsoidLine) {
  CElg e;
  ASSERT_TRUE(e.parseLine("ELG 7019 6378137 6356752.3141 298.257222101 0.0066943800229007869 "
                          "GRS 1980"));
  EXPECT_EQ(e.code, 7019);
  EXPECT_EQ(e.a, 6378137.0);
  EXPECT_EQ(e.secondValue, 6356752.3141);
  EXPECT_EQ(e.thirdValue, 298.257222101);
  EXPECT_EQ(e.e2, 0.0066943800229007869);
  EXPECT_EQ(e.name, "GRS 1980");
}

TEST(Records, MeridianLine) {
  CLgo m;
  ASSERT_TRUE(m.parseLine("LGO 3 3 2.5969212963 Paris"));
  EXPECT_EQ(m.code, 3);
  EXPECT_EQ(m.unit, AngleUnit::kGrads);
  EXPECT_EQ(m.longitude, 2.5969212963);
  EXPECT_EQ(m.name, "Paris");
  EXPECT_FALSE(m.isReference());
  ASSERT_TRUE(m.parseLine("LGO 1 2 0 Greenwich"));
  EXPECT_TRUE(m.isReference());
}

TEST(Records, SystemLine) {
  References refs;
  CReg r;
  ASSERT_TRUE(r.parseLine("REG 407 7022 3 2D Guyane : CSG1967 (KRL 1995)", refs.ellipsoids,
                          refs.meridians));
  EXPECT_EQ(r.code, 407);
  EXPECT_EQ(r.ellipsoid, &refs.ellipsoids[0]);
  EXPECT_EQ(r.meridian, &refs.meridians[1]);
  EXPECT_EQ(r.dimension, 2);
  EXPECT_EQ(r.name, "Guyane : CSG1967 (KRL 1995)");

  struct Case {
    const char* word;
    int dimension;
  };
  for (Case c : {Case{"2D", 2}, Case{"3D", 3}, Case{"2d", 0}, Case{"3D+", 0}, Case{"1D", 0}}) {
    ASSERT_TRUE(r.parseLine(std::string("REG 1 7019 1 ") + c.word + " Nom", refs.ellipsoids,
                            refs.meridians));
    EXPECT_EQ(r.dimension, c.dimension) << c.word;
  }
}

TEST(Records, VerticalSystemLine) {
  CRea v;
  ASSERT_TRUE(v.parseLine("REA 12 KRL 1988 Saint-Barth\xE9lemy"));
  EXPECT_EQ(v.code, 12);
  EXPECT_EQ(v.name, "KRL 1988 Saint-Barth\xE9lemy");
}

TEST(Records, ProjectionLine) {
  References refs;
  CPrc p;
  ASSERT_TRUE(p.parseLine("PRC 27 2 7022 600000 2200000 3 3 0 52 0.99987742 51 53 7 1 "
                          "Lambert II \xE9tendu",
                          refs.ellipsoids, refs.meridians));
  EXPECT_EQ(p.code, 27);
  EXPECT_EQ(p.variant, 2);
  EXPECT_EQ(p.ellipsoid, &refs.ellipsoids[0]);
  EXPECT_EQ(p.x0, 600000.0);
  EXPECT_EQ(p.y0, 2200000.0);
  EXPECT_EQ(p.meridian, &refs.meridians[1]);
  EXPECT_EQ(p.unit, AngleUnit::kGrads);
  EXPECT_EQ(p.lambda0, 0.0);
  EXPECT_EQ(p.phi0, 52.0);
  EXPECT_EQ(p.k0, 0.99987742);
  EXPECT_EQ(p.phi1, 51.0);
  EXPECT_EQ(p.phi2, 53.0);
  EXPECT_EQ(p.spareCode, 7);
  EXPECT_EQ(p.method, 1);
  EXPECT_EQ(p.name, "Lambert II \xE9tendu");
}

TEST(Records, SevenParameterLine) {
  std::deque<CReg> systems(2);
  systems[0].code = 643;
  systems[1].code = 915;
  CTsg t;
  ASSERT_TRUE(t.parseLine("TSG 5495 643 915 2 1.2239 2.4156 -1.7598 0.2387 0.038 -0.16101 "
                          "-0.04925",
                          systems));
  EXPECT_EQ(t.kind, TransformationKind::kSevenParameters);
  EXPECT_EQ(t.code, 5495);
  EXPECT_EQ(t.fromCode, 643);
  EXPECT_EQ(t.toCode, 915);
  EXPECT_EQ(t.from, &systems[0]);
  EXPECT_EQ(t.to, &systems[1]);
  EXPECT_EQ(t.precisionCode, 2);
  EXPECT_EQ(t.tx, 1.2239);
  EXPECT_EQ(t.ty, 2.4156);
  EXPECT_EQ(t.tz, -1.7598);
  EXPECT_EQ(t.scale, 0.2387);  // the scale comes before the rotations
  EXPECT_EQ(t.rx, 0.038);
  EXPECT_EQ(t.ry, -0.16101);
  EXPECT_EQ(t.rz, -0.04925);

  // A "TSG0" line read into a record that held a seven-parameter one.
  ASSERT_TRUE(t.parseLine("TSG0 915 643 -467 -16 -300", systems));
  EXPECT_EQ(t.kind, TransformationKind::kThreeParameters);
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.precisionCode, 0);
  EXPECT_EQ(t.from, &systems[1]);
  EXPECT_EQ(t.to, &systems[0]);
  EXPECT_EQ(t.tx, -467.0);
  EXPECT_EQ(t.tz, -300.0);
  EXPECT_EQ(t.scale + t.rx + t.ry + t.rz, 0.0);
}

// Lines each record refuses: a field that does not convert, too few fields,
// a reference that names nothing, a name word that is too long.
TEST(Records, InvalidLines) {
  References refs;
  std::deque<CReg> systems(1);
  systems[0].code = 643;
  const std::string longWord(81, 'w');
  const char* ellipsoidLines[] = {
      "ELG 7019 6378137 0 0 0.0066943800229007869",      // no name
      "ELG 7019 6378137 0 x 0.0066943800229007869 Nom",  // a real that does not convert
      "ELG 7019 6378137 0 0 nan Nom",                    // not a decimal number
      "ELG 7019 6378137 0 0 inf Nom",
      "ELG 7019 6378137 0 0 1e999 Nom",   // out of range
      "ELG 7019 6378137 0 0 0x1p3 Nom",   // hexadecimal: not read as 0 before a name "x1p3"
      "ELG 7019 6378137 0 0 -0X1 Nom",
      "ELG 2147483648 6378137 0 0 0.006 Nom",  // an integer out of range
      "ELG",
  };
  for (const char* line : ellipsoidLines) EXPECT_FALSE(CElg().parseLine(line)) << line;
  EXPECT_FALSE(CElg().parseLine("ELG 1 2 3 4 5 " + longWord));
  EXPECT_FALSE(CLgo().parseLine("LGO 1 2 Greenwich"));
  EXPECT_FALSE(CLgo().parseLine("LGO 1 deux 0 Greenwich"));
  EXPECT_FALSE(CRea().parseLine("REA 6"));
  EXPECT_FALSE(CRea().parseLine("REA KRL 1988"));

  const char* systemLines[] = {
      "REG 425 7022 1 2D",                         // no name
      "REG 425 7022 1",                            // no dimension word
      "REG 425 7022 x 2D Nom",
      "REG 425 7030 1 2D Nom",                     // unknown ellipsoid
      "REG 425 7022 2 2D Nom",                     // unknown meridian
  };
  for (const char* line : systemLines) {
    EXPECT_FALSE(CReg().parseLine(line, refs.ellipsoids, refs.meridians)) << line;
  }
  const char* projectionLines[] = {
      "PRC 920 0 7019 500000 0 1 2 -63 0 0.9996 0 0 0 2",          // no name
      "PRC 920 0 7019 500000 0 1 2 -63 0 0.9996 0 0 2 UTM",        // one number missing
      "PRC 920 0 7030 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM 20",   // unknown ellipsoid
      "PRC 920 0 7019 500000 0 9 2 -63 0 0.9996 0 0 0 2 UTM 20",   // unknown meridian
  };
  for (const char* line : projectionLines) {
    EXPECT_FALSE(CPrc().parseLine(line, refs.ellipsoids, refs.meridians)) << line;
  }
  const char* transformationLines[] = {
      "TSG 1 643 643 2 1 2 3 4 5 6",   // eleven fields
      "TSG 1 643 915 2 1 2 3 4 5 6 7",  // unknown target
      "TSG 1 915 643 2 1 2 3 4 5 6 7",  // unknown source
      "TSG0 643 643 1 2",               // five fields
      "TSG0 643 915 1 2 3",
      "TSG0 1 643 643 1 2 3",  // "1" is the source code: unknown
  };
  for (const char* line : transformationLines) {
    EXPECT_FALSE(CTsg().parseLine(line, systems)) << line;
  }
}

// Systems and projections need the ellipsoid and meridian lists: one read
// before any ellipsoid or meridian could never be converted.
TEST(Records, SystemsNeedTheirEllipsoidAndMeridian) {
  References refs;
  std::deque<CElg> noEllipsoid;
  std::deque<CLgo> noMeridian;
  const std::string system = "REG 425 7022 1 2D Guadeloupe : Sainte-Anne";
  const std::string projection = "PRC 220 0 7022 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM 20";
  EXPECT_FALSE(CReg().parseLine(system, noEllipsoid, refs.meridians));
  EXPECT_FALSE(CReg().parseLine(system, refs.ellipsoids, noMeridian));
  EXPECT_FALSE(CPrc().parseLine(projection, noEllipsoid, refs.meridians));
  EXPECT_FALSE(CPrc().parseLine(projection, refs.ellipsoids, noMeridian));
}

// Fields convert like the C formatted input: each takes the longest prefix
// it can, and the next field starts where it stopped.
TEST(FieldReader, ConvertsPrefixes) {
  FieldReader fields("  TYP\t12abc +7 -0.5e2x .25 -2147483648 1.");
  std::string word;
  int integer = 0;
  double real = 0.0;
  ASSERT_TRUE(fields.word(word));
  EXPECT_EQ(word, "TYP");
  ASSERT_TRUE(fields.integer(integer));
  EXPECT_EQ(integer, 12);
  EXPECT_FALSE(fields.integer(integer));  // "abc"
  ASSERT_TRUE(fields.word(word));
  EXPECT_EQ(word, "abc");
  ASSERT_TRUE(fields.integer(integer));
  EXPECT_EQ(integer, 7);
  ASSERT_TRUE(fields.real(real));
  EXPECT_EQ(real, -50.0);
  ASSERT_TRUE(fields.word(word));
  EXPECT_EQ(word, "x");
  ASSERT_TRUE(fields.real(real));
  EXPECT_EQ(real, 0.25);
  ASSERT_TRUE(fields.integer(integer));
  EXPECT_EQ(integer, -2147483647 - 1);
  ASSERT_TRUE(fields.real(real));
  EXPECT_EQ(real, 1.0);
  EXPECT_FALSE(fields.word(word));  // end of the line
}

TEST(FieldReader, Names) {
  struct Case {
    std::string text;
    bool valid;
    std::string name;
  };
  const std::string w80(80, 'a');
  const Case cases[] = {
      {"Greenwich", true, "Greenwich"},
      {"  KRL\t1988   Les  Saintes ", true, "KRL 1988 Les Saintes"},
      {"un deux trois quatre cinq six", true, "un deux trois quatre cinq"},
      {w80 + " b", true, w80 + " b"},
      {"b " + w80 + "a", false, ""},
      {"un deux trois quatre cinq " + w80 + "a", true, "un deux trois quatre cinq"},
      {"   ", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string name;
    FieldReader fields(c.text);
    EXPECT_EQ(fields.name(name), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(name, c.name);
    }
  }
}

TEST(Records, EqualityByCodeOrName) {
  CElg a, b;
  a.code = 1;
  a.name = "Hayford";
  b.code = 2;
  b.name = "Hayford";
  EXPECT_TRUE(a == b);  // same name
  b.name = "GRS80";
  EXPECT_FALSE(a == b);
  b.code = 1;
  EXPECT_TRUE(a == b);  // same code

  CReg r1, r2;
  r1.code = 425;
  r1.name = "Sainte-Anne";
  r2.code = 643;
  r2.name = "WGS84";
  EXPECT_FALSE(r1 == r2);
  r2.name = "Sainte-Anne";
  EXPECT_TRUE(r1 == r2);

  CTsg t1, t2;
  t1.fromCode = 425;
  t1.toCode = 643;
  t1.kind = TransformationKind::kSevenParameters;
  t2.fromCode = 425;
  t2.toCode = 915;  // the target does not count
  t2.kind = TransformationKind::kSevenParameters;
  EXPECT_TRUE(t1 == t2);
  t2.kind = TransformationKind::kThreeParameters;
  EXPECT_FALSE(t1 == t2);
}

TEST(Records, FindByCodeGivesTheFirstRecord) {
  std::vector<CRea> list(3);
  list[0].code = 6;
  list[0].name = "premier";
  list[1].code = 7;
  list[2].code = 6;
  list[2].name = "second";
  EXPECT_EQ(findByCode(list, 6), &list[0]);
  EXPECT_EQ(findByCode(list, 7), &list[1]);
  EXPECT_EQ(findByCode(list, 8), nullptr);
  EXPECT_EQ(findByCode(std::vector<CRea>(), 6), nullptr);
}

}  // namespace
}  // namespace lorvi
