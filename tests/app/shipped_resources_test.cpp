// The message resources and the initialisation file shipped in data/.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "app/program_entry.h"
#include "tests/app/app_test_support.h"
#include "text/message_ids.h"
#include "text/message_resources.h"

namespace lorvi {
namespace {

const std::string kDataDir = LORVI_SOURCE_DIR "/data/";

TEST(ShippedResources, EveryIdentifierHasATextThatFitsTheReader) {
  test::useShippedResources();
  // Every message the program and its layers ask for.
  const std::vector<int> ids = requiredMessages();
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
  // What users read, and what their own tools may look for in an output
  // file: the program decides nothing by these words.
  const std::string zonePrefix = "Vous \xEAtes hors de la zone d'application";
  ASSERT_EQ(zonePrefix.size(), 39u);
  for (int id = msg::kInputOutsideProjectionZone; id <= msg::kOutputOutsideSystemZone; ++id) {
    EXPECT_EQ(messageText(id).substr(0, 39), zonePrefix) << id;
  }
  EXPECT_EQ(messageText(msg::kWarningLineStart), "* ATTENTION!!! ligne suivante : ");
  EXPECT_EQ(messageText(msg::kErrorLineStart),
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : ");
  EXPECT_EQ(messageText(msg::kEndMarker), "Fin");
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
