#include "app/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/app/app_test_support.h"

namespace lorvi {
namespace {

const std::string kEdges = LORVI_FIXTURE_DIR "/app/edges.ini";
const std::string kShortLines = LORVI_FIXTURE_DIR "/app/short_lines.ini";

std::string valueOf(const std::string& section, const std::string& key,
                    const std::string& file = kEdges, size_t capacity = 1000) {
  std::string value = "avant";
  int length = readIniValue(section, key, "", value, capacity, file);
  EXPECT_EQ(static_cast<size_t>(length), value.size()) << key;
  return value;
}

TEST(ReadIniValue, FindsKeysAsWritten) {
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  } const cases[] = {
      {"Avant", "Cle", "dans avant"},
      // The header may be indented and followed by other words; the key
      // search runs on into later sections, and compares the case.
      {"Premiere", "Cle", "majuscule"},
      {"Premiere", "cle", "minuscule"},
      {"Premiere", "Tardive", "trouv\xE9""e plus loin"},
      {"Avant", "Vide", ""},
      {"Avant", "Blancs", "  a b  "},  // blanks belong to the value
      {"Avant", "Egal", "a=b"},        // the name ends at the first "="
      {"Avant", "Crlf", "valeur"},     // no line break in a value
      // A line is read in pieces of 199 characters: the end of a long line
      // is a line of its own, and a long value is cut there.
      {"Avant", "Coupee", "suite"},
      {"Avant", "Longue", std::string(192, 'v')},
  };
  for (const Case& c : cases) EXPECT_EQ(valueOf(c.section, c.key), c.value) << c.key;
}

TEST(ReadIniValue, OneCharacterLineIsReadAndCapacityCutsTheValue) {
  EXPECT_EQ(valueOf("S", "", kShortLines), "");  // the line "=" names the empty key
  EXPECT_EQ(valueOf("Avant", "Blancs", kEdges, 5), "  a ");
  EXPECT_EQ(valueOf("Seconde", "Tardive", kEdges, 1), "");
}

// The readers end the process; what they print goes to standard output,
// here joined to the error output that EXPECT_EXIT reads.
TEST(ReadIniValueDeathTest, MissingFileSectionOrKeyEndsWithStatus1) {
  test::useShippedResources();  // the texts of the three failures
  const std::string missing = LORVI_FIXTURE_DIR "/app/absent.ini";
  std::string value;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        readIniValue("Avant", "Cle", "", value, 80, missing);
      },
      testing::ExitedWithCode(1),
      test::exactly("Fichier d'initialisation (" + missing +
                    ") introuvable ou non defini.\n"));
  EXPECT_EXIT(
      {
        dup2(2, 1);
        readIniValue("Absente", "Cle", "", value, 80, kEdges);
      },
      testing::ExitedWithCode(1), test::exactly("Section Absente introuvable dans " + kEdges + "\n"));
  // "Cle avec blanc =" names a key that ends with a blank.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        readIniValue("Avant", "Cle avec blanc", "", value, 80, kEdges);
      },
      testing::ExitedWithCode(1),
      test::exactly("Mot-cle Cle avec blanc introuvable dans " + kEdges + "\n"));
  // Keys are searched after the header only.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        readIniValue("Seconde", "Vide", "", value, 80, kEdges);
      },
      testing::ExitedWithCode(1), test::exactly("Mot-cle Vide introuvable dans " + kEdges + "\n"));
}

}  // namespace
}  // namespace lorvi
