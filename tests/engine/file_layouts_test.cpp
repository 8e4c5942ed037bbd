#include "engine/file_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvi {
namespace {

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
    CCoor point;
    point.unit = c.unit;
    point.longitude = c.value;
    point.latitude = -c.value;
    std::string longitude = "old", latitude = "old";
    formatAngles(point, longitude, latitude);
    EXPECT_EQ(longitude, c.text) << "unit " << c.unit;
    EXPECT_EQ(latitude.size(), 13u) << "unit " << c.unit;
  }
}

TEST(FileLayouts, PrecisionClassesHaveTheirTexts) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "aucune information"},
      {1, "de 1 \xE0 5cm"},
      {2, "de 5 \xE0 10cm"},
      {3, "de 10 \xE0 20cm"},
      {4, "de 20\xE0 50cm"},
      {5, "de 1 \xE0 2m"},
      {6, "de 2 \xE0 5m"},
      {10, "inf\xE9rieure \xE0 1m"},
      {11, "de 1 \xE0 5 cm"},
      {99, "sup\xE9rieure \xE0 1m"},
      {88888888, "< 1 cm"},
      {-999, "HORS GRILLE DE GEOIDE"},
      {7, ""},
      {-1, ""},
      {100, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(precisionText(code), text) << code;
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
  point.convergenceUnit = 2;
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(columnHeader(code, point, true), text + precisions) << code;
  }
  EXPECT_EQ(columnHeader(16, point, false),
            "*          Nom              E              N             Alt" + precisions);
  EXPECT_EQ(columnHeader(5, point, true), "");
  EXPECT_EQ(columnHeader(20, point, true), "");
}

TEST(FileLayouts, EveryFormatCodeHasOneLayout) {
  EXPECT_EQ(layoutOf(5), nullptr);
  EXPECT_EQ(layoutOf(20), nullptr);
  int named = 0, cartesian = 0, geographic = 0, projected = 0;
  for (int code = 6; code <= 19; ++code) {
    const FileLayout* layout = layoutOf(code);
    ASSERT_NE(layout, nullptr);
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

}  // namespace
}  // namespace lorvi
