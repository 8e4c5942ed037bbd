// The message resources and the initialisation file shipped in data/.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/ini_file.h"
#include "tests/app/app_test_support.h"
#include "text/message_ids.h"
#include "text/message_resources.h"

namespace lorvi {
namespace {

const std::string kDataDir = LORVI_SOURCE_DIR "/data/";

TEST(ShippedResources, EveryIdentifierHasATextThatFitsTheReader) {
  test::useShippedResources();
  std::set<int> ids = {2012, 2013, 2064, 2065, 2080, 2081, 2096, 2097, 2112, 2113, 2128,
                       2129, 2190, 2192, 2177, 2180, 2197, 2198, 2199, 2202, 2203, 2210,
                       2211, 2212, 2213, 2214, 2216, 2217, 2218, 2219, 2220, 2221, 2230,
                       2250, 2254, 2255, 2231, 2233, 2234, 2235, 2236, 2237, 2238, 2239,
                       2240, 2251, 2252, 2222, 2232, 2241, 2242};
  for (int id = 2016; id <= 2029; ++id) ids.insert(id);
  for (int id = 2260; id <= 2266; ++id) ids.insert(id);
  for (int id = 3001; id <= 3009; ++id) ids.insert(id);
  for (int id : ids) {
    std::string text = messageText(id);
    EXPECT_LT(text.size(), 190u) << id;
    EXPECT_EQ(text.find('\n'), std::string::npos) << id;  // every text is closed
    // Texts that label or name something may be short; none is empty.
    EXPECT_FALSE(text.empty()) << id;
  }
  // Every line of the script stays within one piece of the reader.
  std::ifstream script(kDataDir + "Lorvi.rc");
  std::string line;
  while (std::getline(script, line)) EXPECT_LT(line.size() + 1, 199u) << line;
}

TEST(ShippedResources, TextsWithAFixedValue) {
  test::useShippedResources();
  const std::string zonePrefix = "Vous \xEAtes hors de la zone d'application";
  ASSERT_EQ(zonePrefix.size(), 39u);
  for (int id = msg::kInputOutsideProjectionZone; id <= msg::kOutputOutsideSystemZone; ++id) {
    EXPECT_EQ(messageText(id).substr(0, 39), zonePrefix) << id;
  }
  const char* days[] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
  for (int day = 0; day < 7; ++day) EXPECT_EQ(messageText(msg::kSunday + day), days[day]);
  // Report header labels carry their own spacing.
  EXPECT_EQ(messageText(msg::kHeaderSystem), "* Syst\xE8me g\xE9od\xE9sique : ");
}

TEST(ShippedResources, IdentifiersAndNamesAreUnique) {
  std::ifstream header(kDataDir + "resource.h");
  std::string line;
  std::set<std::string> names;
  std::set<int> numbers;
  while (std::getline(header, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    int number = 0;
    if (!(words >> keyword) || keyword != "#define") continue;
    ASSERT_TRUE(words >> name >> number) << line;
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(numbers.insert(number).second) << number;
  }
  EXPECT_TRUE(numbers.count(msg::kOptionUnknown));
}

TEST(ShippedInitialisationFile, ValuesAgreeWithTheResourceNames) {
  test::useShippedResources();
  const std::string file = kDataDir + "LorviANT.ini";
  const auto value = [&](int section, int key) {
    std::string text;
    readIniValue(messageText(section), messageText(key), "", text, 1000, file);
    return text;
  };
  EXPECT_EQ(value(msg::kProductSection, msg::kProductKey), "Lorvi Antilles Guyane");
  EXPECT_EQ(value(msg::kDataFileSection, msg::kDataFileKey), "DataANT.txt");
  EXPECT_FALSE(value(msg::kIniExamplesSection, msg::kIniExamplesKey).empty());
  EXPECT_FALSE(value(msg::kIniGridsSection, msg::kIniGridsKey).empty());
  EXPECT_FALSE(value(msg::kIniHelpSection, msg::kIniHelpKey).empty());
  const std::string notice = value(msg::kIniHelpSection, msg::kNoticeKey);
  EXPECT_NE(notice.find("Saint-Barth\xE9lemy"), std::string::npos) << notice;
}

}  // namespace
}  // namespace lorvi
