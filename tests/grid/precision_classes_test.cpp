#include "grid/precision_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/message_resources.h"

namespace lorvi {
namespace {

TEST(PrecisionClasses, EachCodeHasItsTextAndItsAccuracy) {
  struct Case {
    int code;
    std::string text;
    std::optional<double> accuracy;
  };
  const std::vector<Case> cases = {
      {0, "aucune information", std::nullopt},
      {1, "de 1 \xE0 5cm", 0.05},
      {2, "de 5 \xE0 10cm", 0.1},
      {3, "de 10 \xE0 20cm", 0.2},
      {4, "de 20\xE0 50cm", 0.5},
      {5, "de 1 \xE0 2m", 2.0},
      {6, "de 2 \xE0 5m", 5.0},
      {10, "inf\xE9rieure \xE0 1m", 1.0},
      {11, "de 1 \xE0 5 cm", 0.05},
      {99, "sup\xE9rieure \xE0 1m", std::nullopt},
      {88888888, "< 1 cm", std::nullopt},
      {-999, "HORS GRILLE DE GEOIDE", std::nullopt},
      // Codes outside the table: no text, and no accuracy made up for them.
      {7, "", std::nullopt},
      {-1, "", std::nullopt},
      {100, "", std::nullopt},
  };
  for (const Case& c : cases) {
    // The texts are those of the shipped resource files.
    const int id = precisionMessage(c.code);
    EXPECT_EQ(id != 0 ? messageText(id) : "", c.text) << c.code;
    EXPECT_EQ(accuracyOfClass(c.code), c.accuracy) << c.code;
    EXPECT_EQ(precisionClassOf(c.code) != nullptr, !c.text.empty()) << c.code;
  }
}

TEST(PrecisionClasses, ADistanceFallsInTheBestClassThatCoversIt) {
  const std::pair<double, int> cases[] = {
      {0.0, 1},  {0.05, 1}, {0.0501, 2}, {0.1, 2},  {0.15, 3}, {0.5, 4},
      {0.7, 10}, {1.0, 10}, {1.5, 5},    {5.0, 6},  {5.01, 99}, {1e9, 99},
      {std::numeric_limits<double>::quiet_NaN(), 99},
      {std::numeric_limits<double>::infinity(), 99},
  };
  for (auto [metres, code] : cases) EXPECT_EQ(classOfAccuracy(metres), code) << metres;
  // Every bounded class is the class of its own accuracy, 11 being spelt 1.
  for (int code : {1, 2, 3, 4, 5, 6, 10, 11}) {
    EXPECT_EQ(classOfAccuracy(*accuracyOfClass(code)), code == 11 ? 1 : code) << code;
  }
}

}  // namespace
}  // namespace lorvi
