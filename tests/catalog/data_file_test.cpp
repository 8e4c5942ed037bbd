#include "catalog/data_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace lorvi {
namespace {

std::optional<DataFileError> readFixture(const std::string& name, Catalog& catalog) {
  std::ifstream file(std::string(LORVI_FIXTURE_DIR) + "/catalog/" + name, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << name;
  return readGeodeticData(file, catalog);
}

size_t recordCount(const Catalog& c) {
  return c.ellipsoids.size() + c.meridians.size() + c.geodeticSystems.size() +
         c.verticalSystems.size() + c.projections.size() + c.transformations.size() +
         c.systemZones.size() + c.projectionZones.size() + c.projectionPairs.size() +
         c.coordinateTypeLists.size() + c.unitLists.size() + c.geoidGridEntries.size() +
         c.shiftGridEntries.size();
}

struct FixtureCase {
  const char* fixture;
  int errorLine;                               // 0 when the file loads
  std::string errorText;                       // the line reported
  std::function<void(const Catalog&)> check;  // what the catalog holds afterwards
};

// 255 characters: the code and five name words of 49 letters.
std::string longestLine() {
  std::string line = "REA 6";
  for (char letter : std::string("abcde")) line += " " + std::string(49, letter);
  return line;
}

const FixtureCase kFixtureCases[] = {
    {"empty.txt", 0, "", [](const Catalog& c) { EXPECT_EQ(recordCount(c), 0u); }},
    {"comments_and_blanks.txt", 0, "", [](const Catalog& c) { EXPECT_EQ(recordCount(c), 0u); }},
    {"error_after_comments.txt", 5, "ELG 7022 6378388 6356911.9461 297 0.0067", nullptr},
    {"three_parameters.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.transformations.size(), 1u);
       const CTsg& t = c.transformations[0];
       EXPECT_EQ(t.kind, TransformationKind::kThreeParameters);
       EXPECT_EQ(t.code, 0);
       EXPECT_EQ(t.precisionCode, 0);
       EXPECT_EQ(t.from, &c.geodeticSystems[0]);
       EXPECT_EQ(t.to, &c.geodeticSystems[1]);
       EXPECT_EQ(t.fromCode, 4);
       EXPECT_EQ(t.toCode, 5);
       EXPECT_EQ(t.tx, 10.5);
       EXPECT_EQ(t.ty, -20.0);
       EXPECT_EQ(t.tz, 30.0);
       EXPECT_EQ(t.scale, 0.0);
       EXPECT_EQ(t.rx, 0.0);
       EXPECT_EQ(t.ry, 0.0);
       EXPECT_EQ(t.rz, 0.0);
     }},
    {"three_parameters_unknown_target.txt", 5, "TSG0 4 5 10.5 -20 30",
     [](const Catalog& c) { EXPECT_TRUE(c.transformations.empty()); }},
    {"seven_parameters_eleven_fields.txt", 6,
     "TSG 1905 4 5 2 -472.29 -5.63 -304.12 1.8984 0.4362 -0.8374", nullptr},
    {"ellipsoid_without_name.txt", 2, "ELG 7022 6378388 6356911.9461 297 0.0067226700223333219",
     nullptr},
    {"ellipsoid_seven_words.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.ellipsoids.size(), 1u);
       EXPECT_EQ(c.ellipsoids[0].name, "un deux trois quatre cinq");
     }},
    {"system_lowercase_dimension.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.geodeticSystems.size(), 1u);
       EXPECT_EQ(c.geodeticSystems[0].dimension, 0);
     }},
    {"projection_zone_ninth_field.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.projectionZones.size(), 1u);
       EXPECT_EQ(c.projectionPairs.size(), 1u);
     }},
    {"projection_zone_seven_fields.txt", 2, "PROJ 643 920 2 -61.85 15.80 -60.97", nullptr},
    {"longer_keyword.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.ellipsoids.size(), 1u);  // the line that starts with a blank is passed over
       EXPECT_EQ(c.ellipsoids[0].code, 3);
       EXPECT_EQ(c.ellipsoids[0].name, "Long mot-cl\xE9");
       EXPECT_EQ(c.coordinateTypeLists.size(), 1u);  // TYPCOORD begins with TYPCOOR
     }},
    {"system_unknown_ellipsoid.txt", 4, "REG 425 99 1 2D Guadeloupe : Sainte-Anne", nullptr},
    {"system_unknown_meridian.txt", 4, "REG 425 7022 7 2D Guadeloupe : Sainte-Anne", nullptr},
    {"system_before_ellipsoid.txt", 2, "REG 425 7022 1 2D Guadeloupe : Sainte-Anne", nullptr},
    {"projection_before_meridian.txt", 3,
     "PRC 220 0 7022 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM Nord fuseau 20", nullptr},
    {"longest_line.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, longestLine().substr(6));
     }},
    {"line_too_long.txt", 2, longestLine(), nullptr},  // shown cut to 255
    {"name_word_80.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, std::string(80, 'n') + " court");
     }},
    {"name_word_81.txt", 2, "REA 6 court " + std::string(81, 'n'), nullptr},
    {"name_word_81_sixth.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, "un deux trois quatre cinq");
     }},
    {"unit_twelve_values.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.unitLists.size(), 1u);
       EXPECT_EQ(c.unitLists[0].values, (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 11, 12, 1, 2, 3}));
     }},
    {"unit_thirteen_values.txt", 2, "UNIT 915 1 2 3 4 5 6 10 11 12 1 2 3 4", nullptr},
    {"geoid_grid_twelve_codes.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.geoidGridEntries.size(), 1u);
       EXPECT_EQ(c.geoidGridEntries[0].verticalCodes.size(), 12u);
     }},
    {"geoid_grid_thirteen_codes.txt", 2, "GR1D RAF09.mnt 915 1 2 3 4 5 6 7 8 9 10 11 12 13",
     nullptr},
    {"crlf.txt", 5, "REA x invalide",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, "KRL 1987 Martinique");
       EXPECT_EQ(c.meridians[0].name, "Greenwich");
     }},
    {"no_final_line_feed.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, "NGG 1977 Guyane");
     }},
    {"duplicate_codes.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.ellipsoids.size(), 2u);  // both kept; lookups find the first
       EXPECT_EQ(findByCode(c.ellipsoids, 1), &c.ellipsoids[0]);
       EXPECT_EQ(findByCode(c.ellipsoids, 1)->name, "Premier");
     }},
    {"stops_at_first_error.txt", 3, "REA sept",
     [](const Catalog& c) {
       ASSERT_EQ(c.verticalSystems.size(), 1u);
       EXPECT_EQ(c.verticalSystems[0].name, "Premier");
     }},
    {"many_records.txt", 0, "",
     [](const Catalog& c) {
       ASSERT_EQ(c.geodeticSystems.size(), 392u);
       ASSERT_EQ(c.transformations.size(), 391u);
       EXPECT_EQ(c.transformations[0].from, &c.geodeticSystems[0]);
       EXPECT_EQ(c.transformations[0].to, &c.geodeticSystems[1]);
       EXPECT_EQ(c.geodeticSystems[0].ellipsoid, &c.ellipsoids[0]);
       for (size_t k = 1; k < c.transformations.size(); ++k) {
         const CTsg& t = c.transformations[k];
         ASSERT_EQ(t.to, &c.geodeticSystems[k + 1]) << k;
         ASSERT_EQ(t.to->ellipsoid, &c.ellipsoids[k]) << k;
         ASSERT_EQ(t.to->ellipsoid->code, t.toCode) << k;
       }
     }},
};

TEST(DataFile, FixtureCases) {
  for (const FixtureCase& test : kFixtureCases) {
    SCOPED_TRACE(test.fixture);
    Catalog catalog;
    std::optional<DataFileError> error = readFixture(test.fixture, catalog);
    DataFileError reported = error.value_or(DataFileError{});
    EXPECT_EQ(reported.lineNumber, test.errorLine);
    EXPECT_EQ(reported.line, test.errorText);
    if (test.check) test.check(catalog);
  }
}

TEST(DataFile, ReadsEveryLineType) {
  Catalog c;
  ASSERT_FALSE(readFixture("every_line_type.txt", c).has_value());
  ASSERT_EQ(c.meridians.size(), 2u);
  EXPECT_EQ(c.meridians[1].unit, AngleUnit::kGrads);
  EXPECT_EQ(c.meridians[1].longitude, 2.5969212963);
  ASSERT_EQ(c.geodeticSystems.size(), 2u);
  EXPECT_EQ(c.geodeticSystems[1].meridian, &c.meridians[1]);
  EXPECT_EQ(c.geodeticSystems[1].dimension, 3);
  ASSERT_EQ(c.verticalSystems.size(), 1u);
  EXPECT_EQ(c.verticalSystems[0].name, "KRL 2008 La D\xE9sirade");
  ASSERT_EQ(c.projections.size(), 1u);
  EXPECT_EQ(c.projections[0].name, "UTM Nord fuseau 20 (GRS80)");
  ASSERT_EQ(c.transformations.size(), 1u);
  EXPECT_EQ(c.transformations[0].kind, TransformationKind::kSevenParameters);
  EXPECT_EQ(c.transformations[0].to, &c.geodeticSystems[1]);

  ASSERT_EQ(c.systemZones.size(), 1u);
  const CZone& zone = c.systemZones[0];
  EXPECT_EQ(zone.code, 643);
  EXPECT_EQ(zone.projectionCode, 0);
  EXPECT_EQ(zone.unit(), AngleUnit::kDegrees);
  EXPECT_EQ(zone.lowerCorner.type, CCoor::kGeographic);
  EXPECT_EQ(zone.lowerCorner.longitude, -61.85);
  EXPECT_EQ(zone.lowerCorner.latitude, 15.80);
  EXPECT_EQ(zone.upperCorner.longitude, -60.97);
  EXPECT_EQ(zone.upperCorner.latitude, 16.55);
  EXPECT_EQ(zone.lowerCorner.sys.system, nullptr);

  ASSERT_EQ(c.projectionZones.size(), 1u);
  EXPECT_EQ(c.projectionZones[0].code, 643);
  EXPECT_EQ(c.projectionZones[0].projectionCode, 920);
  EXPECT_EQ(c.projectionZones[0].upperCorner.latitude, 16.55);
  ASSERT_EQ(c.projectionPairs.size(), 1u);
  EXPECT_EQ(c.projectionPairs[0].systemCode, 643);
  EXPECT_EQ(c.projectionPairs[0].projectionCode, 920);

  ASSERT_EQ(c.coordinateTypeLists.size(), 1u);  // at most three types are read
  EXPECT_EQ(c.coordinateTypeLists[0].values, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(c.unitLists.size(), 2u);
  EXPECT_EQ(c.unitLists[0].values, (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 11, 12}));
  EXPECT_TRUE(c.unitLists[1].values.empty());
  ASSERT_EQ(c.geoidGridEntries.size(), 1u);
  EXPECT_EQ(c.geoidGridEntries[0].fileName, "RAF09.mnt");
  EXPECT_EQ(c.geoidGridEntries[0].systemCode, 643);
  EXPECT_EQ(c.geoidGridEntries[0].verticalCodes, (std::vector<int>{6, 7, 8, 53}));
  ASSERT_EQ(c.shiftGridEntries.size(), 1u);
  EXPECT_EQ(c.shiftGridEntries[0].fileName, "gr3dANT.txt");
  EXPECT_EQ(c.shiftGridEntries[0].systemCodeA, 643);
  EXPECT_EQ(c.shiftGridEntries[0].systemCodeB, 915);
}

// The line types that the loader reads itself, line by line.
TEST(DataFile, LoaderLineTypes) {
  struct Case {
    const char* line;
    bool valid;
  };
  const Case cases[] = {
      {"ZNE 643 2 -61.85 15.80 -60.97 16.55", true},
      {"ZNE 643 2 -61.85 15.80 -60.97", false},       // exactly seven fields
      {"ZNE 643 deux -61.85 15.80 -60.97 16.55", false},
      {"PROJ 643 920 2 -61.85 15.80 -60.97 16.55", true},
      {"PROJ 643 920 2 -61.85 15.80 -60.97 nord", false},
      {"TYPCOOR 643 2", true},
      {"TYPCOOR 643", false},                           // at least one type
      {"TYPCOOR 643 deux", false},
      {"TYPCOOR 643 1 2 3", true},
      {"TYPCOOR 643 1 4", false},                       // 1, 2 or 3: 4 names no type
      {"TYPCOOR 643 0", false},
      {"TYPCOOR 643 1 2 3 9", true},                    // a fourth field is not read
      {"UNIT 643", true},                               // the code alone
      {"UNIT", false},
      {"UNIT 643 1 2 fin 3", true},                     // stops at the first word
      {"GR1D RAF09.mnt 643", true},                     // no vertical code
      {"GR1D RAF09.mnt", false},
      {"GR1D RAF09.mnt six", false},
      {"GR3D gr3d.txt 643 915", true},
      {"GR3D gr3d.txt 643", false},
      {"GR3D 643 915", false},                          // "643" is the file name
  };
  for (const Case& test : cases) {
    Catalog catalog;
    EXPECT_EQ(readDataLine(test.line, catalog), test.valid) << test.line;
  }
}

// Every angle unit number of the data file (meridians, projections, zones,
// UNIT lists) names one of the nine units: any other number makes the line
// an error of the file, never an angle read as degrees.
TEST(DataFile, UnitNumbersNameAUnitOrTheLineIsInvalid) {
  const char* const lines[] = {
      "LGO 5 %d 2.33722917 Paris",
      "PRC 920 0 7019 500000 0 1 %d -63 0 0.9996 0 0 0 2 UTM 20",
      "ZNE 643 %d -61.85 15.80 -60.97 16.55",
      "PROJ 643 920 %d -61.85 15.80 -60.97 16.55",
      "UNIT 643 %d",
      "UNIT 643 1 2 3 4 5 6 10 11 %d",
  };
  const std::pair<int, bool> numbers[] = {{1, true},  {2, true},   {3, true},  {4, true},
                                          {5, true},  {6, true},   {10, true}, {11, true},
                                          {12, true}, {0, false},  {7, false}, {8, false},
                                          {9, false}, {13, false}, {-2, false}};
  for (const char* form : lines) {
    for (const auto& [number, valid] : numbers) {
      Catalog catalog;
      ASSERT_TRUE(readDataLine("ELG 7019 6378137 0 0 0.00669438002290 GRS80", catalog));
      ASSERT_TRUE(readDataLine("LGO 1 2 0 Greenwich", catalog));
      char line[200];
      std::snprintf(line, sizeof line, form, number);
      EXPECT_EQ(readDataLine(line, catalog), valid) << line;
    }
  }
  // Read whole, the first such line stops the file with its number.
  std::istringstream text("LGO 1 2 0 Greenwich\nUNIT 643 1 2\nUNIT 424 2 7\nUNIT 425 2\n");
  Catalog catalog;
  const std::optional<DataFileError> error = readGeodeticData(text, catalog);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->lineNumber, 3);
  EXPECT_EQ(error->line, "UNIT 424 2 7");
}

TEST(DataFile, LineNumbersCountEveryLineEnding) {
  // Empty lines, comment lines and lines of no keyword count; a CR LF line
  // end is one line end.
  std::istringstream text("*\n\r\n\nXYZ\r\n \tELG\nREA x\n");
  Catalog catalog;
  std::optional<DataFileError> error = readGeodeticData(text, catalog);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->lineNumber, 6);
  EXPECT_EQ(error->line, "REA x");
}

}  // namespace
}  // namespace lorvi
