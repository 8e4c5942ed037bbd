/*
 * Checks the tables that describe angle units and point-file layouts, and the lookups that reach
 * them. A layout can be found by its format code, 6 to 19, by a coordinate type and a code within
 * that type, or by its text in the message resources; the cases expect these routes to end at the
 * same table entry, comparing addresses rather than contents. Headers, angle texts and the meaning
 * of the third value are then checked against literal expectations. No state passes from one case
 * to the next, so they can run in any order.
 */
#include "engine/file_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lorvi {
namespace {

// Each expected text is 13 characters wide, sign and leading spaces included, whatever the number
// of decimals. Radians keep 10 decimals, so -1.07337748993 becomes -1.0733774899 and fills the
// field, while 16.25 degrees with 8 decimals takes 11 characters and gets two spaces in front. A
// change of decimals in the unit table must keep columns aligned.
TEST(FileLayouts, AnglesArePrintedWithThePrecisionOfTheirUnit) {
  struct Case {
    int unit;
    double value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, -1.07337748993, "-1.0733774899"}, {2, -61.5, " -61.50000000"},
      {3, 16.25, "  16.25000000"},          {4, -4.1, "-4.1000000000"},
      {5, -221400, "-221400.00000"},         {6, -14760, "-14760.000000"},
      {10, -61.3, "-61.300000000"},          {11, -4.06, "-4.0600000000"},
      {12, 16.153, " 16.153000000"},
  };
  for (const Case& c : cases) {
    // The opposite sign sends the same magnitude through the other output: 16.25 becomes
    // -16.25000000, 12 characters, and must still be padded to 13.
    CCoor point;
    point.unit = *angleUnitNamed(c.unit);
    point.longitude = c.value;
    point.latitude = -c.value;
    // The strings start non-empty so that a formatter that appended to them, or left one
    // untouched, would fail.
    std::string longitude = "old", latitude = "old";
    formatAngles(point, longitude, latitude);
    EXPECT_EQ(longitude, c.text) << "unit " << c.unit;
    EXPECT_EQ(latitude.size(), 13u) << "unit " << c.unit;
  }
}

TEST(FileLayouts, EachAngleUnitHasItsNameLabelAndDecimals) {
  struct Case {
    int code;
    const char* name;
    const char* label;
    int decimals;
  };
  // Rows follow the ascending order of the codes, with a gap from 7 to 9, because the loop pairs
  // them with the table by position. The accented letter is the single byte E9, and the literal is
  // split after it wherever the next letter is a hexadecimal digit: unsplit, the c of "cimaux"
  // would be read as part of the escape.
  const Case cases[] = {
      {1, "Radians", "radians", 10},
      {2, "Degr\xE9s d\xE9""cimaux", "degr\xE9s d\xE9""cimaux", 8},
      {3, "Grades", "grades", 8},
      {4, "Heures d\xE9""cimales", "heures d\xE9""cimales", 10},
      {5, "Secondes de degr\xE9", "secondes de degr\xE9", 5},
      {6, "Secondes d'heure", "secondes d'heure", 6},
      {10, "Degr\xE9s Minutes Secondes", "degr\xE9s, minutes, secondes", 9},
      {11, "Heures Minutes Secondes", "heures, minutes, secondes", 10},
      {12, "Degr\xE9s Minutes d\xE9""cimales", "degr\xE9s, minutes d\xE9""cimales", 9},
  };
  // Stops the test before the loop can index past the end of a shorter unit table.
  ASSERT_EQ(angleUnits().size(), std::size(cases));
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const AngleUnitFormat& unit = angleUnits()[k];  // in the order of the codes
    const std::optional<AngleUnit> named = angleUnitNamed(c.code);
    ASSERT_TRUE(named) << c.code;
    EXPECT_EQ(numberOf(unit.code), c.code);
    // The addresses are compared, so the lookup must return the table's own entry and not a copy.
    EXPECT_EQ(angleUnitOf(*named), &unit);
    // The name comes from the messages and the usage label from the table; they differ by more
    // than case, as unit 10 has commas only in its label.
    EXPECT_EQ(angleUnitName(installedMessages(), *named), c.name);
    EXPECT_STREQ(unit.usageLabel, c.label);
    EXPECT_EQ(angleDecimals(*named), c.decimals) << c.code;
  }
  // Codes that name no unit are no unit at all: refused where they are read.
  for (int code : {0, 7, 8, 9, 13, -1}) EXPECT_FALSE(angleUnitNamed(code)) << code;
}

TEST(FileLayouts, ColumnHeadersOfEveryLayout) {
  const std::string precisions = "\t\tpr\xE9""c. plani\t\tpr\xE9""c alti";
  const std::string convergence = "     Conv(Degr\xE9s d\xE9""cimaux)  Alt Lin(mm/km)";
  const std::vector<std::pair<int, std::string>> cases = {
      {6, "*          Nom            X            Y           Z"},
      {7, "*     X            Y           Z"},
      {8, "*          Nom         Longitude   Latitude    Altitude"},
      {9, "*          Nom         Latitude    Longitude   Altitude"},
      {10, "*          Nom         Longitude    Latitude    Hauteur"},
      {11, "*          Nom         Latitude     Longitude   Hauteur"},
      {12, "*  Longitude    Latitude    Altitude"},
      {13, "*  Latitude     Longitude   Altitude"},
      {14, "*  Longitude     Latitude    Hauteur"},
      {15, "*  Latitude      Longitude   Hauteur"},
      {16, "*          Nom              E              N             Alt" + convergence},
      {17, "*          Nom              E              N             Hauteur" + convergence},
      {18, "*          E              N             Alt" + convergence},
      {19, "*          E              N             Hauteur" + convergence},
  };
  CCoor point;
  // The convergence heading shows the name of this unit in brackets, so the expected text depends
  // on it.
  point.convergenceUnit = AngleUnit::kDegrees;
  for (const auto& [code, text] : cases) {
    // The flag is true for all fourteen codes, yet only the projected layouts, 16 to 19, gain the
    // convergence and scale columns. The precision columns come last in each header.
    EXPECT_EQ(columnHeader(installedMessages(), code, point, true), text + precisions) << code;
  }
  // With the flag off, a projected header loses the convergence columns but keeps the precision
  // ones.
  EXPECT_EQ(columnHeader(installedMessages(), 16, point, false),
            "*          Nom              E              N             Alt" + precisions);
  // A code just outside 6 to 19 gives an empty header, without even the precision columns.
  EXPECT_EQ(columnHeader(installedMessages(), 5, point, true), "");
  EXPECT_EQ(columnHeader(installedMessages(), 20, point, true), "");
}

// The first line of a CSV file: the layout's values in their order, then the
// message column, as the spreadsheets and scripts of users find them by name.
TEST(FileLayouts, CsvHeadersOfEveryLayout) {
  const std::vector<std::pair<int, std::string>> cases = {
      {6, "Nom;X;Y;Z;Message"},
      {7, "X;Y;Z;Message"},
      {8, "Nom;Longitude;Latitude;Altitude;Message"},
      {9, "Nom;Latitude;Longitude;Altitude;Message"},
      {10, "Nom;Longitude;Latitude;Hauteur;Message"},
      {11, "Nom;Latitude;Longitude;Hauteur;Message"},
      {12, "Longitude;Latitude;Altitude;Message"},
      {13, "Latitude;Longitude;Altitude;Message"},
      {14, "Longitude;Latitude;Hauteur;Message"},
      {15, "Latitude;Longitude;Hauteur;Message"},
      {16, "Nom;E;N;Altitude;Message"},
      {17, "Nom;E;N;Hauteur;Message"},
      {18, "E;N;Altitude;Message"},
      {19, "E;N;Hauteur;Message"},
  };
  // Unlike the column header, this one needs neither messages nor a point, and carries no
  // convergence or precision column.
  for (const auto& [code, text] : cases) EXPECT_EQ(csvHeader(code), text) << code;
  EXPECT_EQ(csvHeader(5), "");
  EXPECT_EQ(csvHeader(20), "");
}

TEST(FileLayouts, EveryFormatCodeHasOneLayout) {
  EXPECT_EQ(layoutOf(5), nullptr);
  EXPECT_EQ(layoutOf(20), nullptr);
  int named = 0, cartesian = 0, geographic = 0, projected = 0;
  for (int code = 6; code <= 19; ++code) {
    const FileLayout* layout = layoutOf(code);
    ASSERT_NE(layout, nullptr);
    // Each comparison adds 0 or 1. The three type counts, 2 + 8 + 4, make up the 14 codes, so no
    // layout in the range is left without one of these types.
    named += layout->named;
    cartesian += layout->coordinateType == CCoor::kCartesian;
    geographic += layout->coordinateType == CCoor::kGeographic;
    projected += layout->coordinateType == CCoor::kProjected;
  }
  EXPECT_EQ(named, 7);
  EXPECT_EQ(cartesian, 2);
  EXPECT_EQ(geographic, 8);
  EXPECT_EQ(projected, 4);
}

// The shipped resource files, which name the layouts.
MessageTable shippedMessages() {
  // The directory macro must expand to a string literal, since it is joined to the file names at
  // compile time.
  return MessageTable::load(LORVI_SOURCE_DIR "/data/resource.h",
                            LORVI_SOURCE_DIR "/data/Lorvi.rc").table;
}

TEST(FileLayouts, EachCodeOfACoordinateTypeNamesOneLayout) {
  const MessageTable messages = shippedMessages();
  struct Case {
    int type, code;
    const char* text;
    const char* label;
    int format;
  };
  // Codes within a type don't follow the format codes. Geographic codes 1 to 4 put longitude first
  // and give formats 8, 10, 12 and 14; codes 5 to 8 put latitude first and give 9, 11, 13 and 15.
  const Case cases[] = {
      {1, 1, "Nom X Y Z", "Nom X Y Z", 6},
      {1, 2, "X Y Z", "X Y Z", 7},
      {2, 1, "Nom Lon Lat Altitude", "Nom Longitude Latitude Altitude", 8},
      {2, 2, "Nom Lon Lat Hauteur", "Nom Longitude Latitude Hauteur", 10},
      {2, 3, "Lon Lat Altitude", "Longitude Latitude Altitude", 12},
      {2, 4, "Lon Lat Hauteur", "Longitude Latitude Hauteur", 14},
      {2, 5, "Nom Lat Lon Altitude", "Nom Latitude Longitude Altitude", 9},
      {2, 6, "Nom Lat Lon Hauteur", "Nom Latitude Longitude Hauteur", 11},
      {2, 7, "Lat Lon Altitude", "Latitude Longitude Altitude", 13},
      {2, 8, "Lat Lon Hauteur", "Latitude Longitude Hauteur", 15},
      {3, 1, "Nom E N Altitude", "Nom E N Altitude", 16},
      {3, 2, "Nom E N Hauteur", "Nom E N Hauteur", 17},
      {3, 3, "E N Altitude", "E N Altitude", 18},
      {3, 4, "E N Hauteur", "E N Hauteur", 19},
  };
  for (const Case& c : cases) {
    // The type as users number it.
    const std::optional<CoordinateType> type = coordinateTypeNamed(c.type);
    ASSERT_TRUE(type.has_value()) << c.type;
    const FileLayout* layout = layoutOfCode(*type, c.code);
    ASSERT_NE(layout, nullptr) << c.type << " " << c.code;
    EXPECT_EQ(layout->formatCode, c.format) << c.text;
    EXPECT_EQ(layout->coordinateType, *type) << c.text;
    // The resources name the layouts 2016-2029, each text once.
    EXPECT_GE(layout->messageId, 2016);
    EXPECT_LE(layout->messageId, 2029);
    // The fourteen texts all differ, so two layouts sharing a message id would fail here.
    EXPECT_EQ(messages.text(layout->messageId), c.text);
    EXPECT_STREQ(layout->label, c.label);
    EXPECT_EQ(layoutOf(c.format), layout);
    EXPECT_EQ(layoutNamed(messages, c.text), layout);
  }
  // No code 0, no code past the last of a type, none for no type; no
  // number outside 1-3 names a type.
  for (auto [type, code] : {std::pair{CCoor::kCartesian, 0}, {CCoor::kCartesian, 3},
                            {CCoor::kGeographic, 9}, {CCoor::kProjected, 5},
                            {CoordinateType::kNone, 1}, {CCoor::kGeographic, -1}}) {
    EXPECT_EQ(layoutOfCode(type, code), nullptr) << numberOf(type) << " " << code;
  }
  for (int number : {0, 4, -1, 1 << 30}) EXPECT_FALSE(coordinateTypeNamed(number)) << number;
  EXPECT_EQ(layoutNamed(messages, ""), nullptr);
  // A trailing space is enough to miss: names are matched exactly, without trimming.
  EXPECT_EQ(layoutNamed(messages, "X Y Z "), nullptr);
  // A label is no name.
  EXPECT_EQ(layoutNamed(messages, "Nom Longitude Latitude Altitude"), nullptr);
  // Without the resources' names no layout is named.
  EXPECT_EQ(layoutNamed(MessageTable(), "X Y Z"), nullptr);
  // Each type lists its layouts in the order of their codes, 1 upwards.
  for (CoordinateType type : {CCoor::kCartesian, CCoor::kGeographic, CCoor::kProjected}) {
    // Numbering restarts at 1 for each type.
    int expected = 1;
    for (const FileLayout* layout : layoutsOfType(type)) EXPECT_EQ(layout->codeInType, expected++);
  }
  EXPECT_TRUE(layoutsOfType(CoordinateType::kNone).empty());
}

TEST(FileLayouts, TheVerticalValueOfEachLayout) {
  // "Altitude" layouts carry altitudes; the others ellipsoidal heights (a
  // cartesian Z stands on the height), which a 2-D system cannot take
  // except in a cartesian layout, refused for other reasons.
  const std::vector<int> altitudeLayouts = {8, 9, 12, 13, 16, 18};
  for (int code = 6; code <= 19; ++code) {
    // Dereferenced without a check, which holds only for codes 6 to 19; outside them the lookup
    // returns null.
    const FileLayout& layout = *layoutOf(code);
    const bool altitude =
        std::find(altitudeLayouts.begin(), altitudeLayouts.end(), code) != altitudeLayouts.end();
    EXPECT_EQ(layout.thirdIsAltitude, altitude) << code;
    EXPECT_EQ(layout.verticalType(),
              altitude ? VerticalType::kAltitude : VerticalType::kEllipsoidalHeight)
        << code;
    // The label is searched, so its wording must agree with the flags. Layout 7, "X Y Z", has an
    // ellipsoidal vertical type but no such word, and therefore does not count as holding heights.
    const bool saysHauteur = std::string(layout.label).find("Hauteur") != std::string::npos;
    EXPECT_EQ(layout.holdsHeights(), saysHauteur) << code;
    EXPECT_EQ(layout.holdsHeights(), layout.coordinateType != CCoor::kCartesian && !altitude)
        << code;
  }
}

}  // namespace
}  // namespace lorvi
