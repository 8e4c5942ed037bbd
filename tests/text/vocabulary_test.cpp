#include "text/vocabulary.h"

#include <gtest/gtest.h>

#include <utility>

#include "text/text_fold.h"

namespace lorvi {
namespace {

using namespace vocabulary;

TEST(Vocabulary, AccentedTextsAreWindows1252Bytes) {
  EXPECT_EQ(kGridKindDescriptions[5].substr(0, 33), "Grille NTV2 binaire little endian");
}

// The coordinate and transformation types are named by the resource files'
// texts, in Windows-1252 as they are written; a code without a name has an
// empty one, whatever the resources hold.
TEST(Vocabulary, TypesAreNamedByTheirMessages) {
  const MessageTable messages =
      MessageTable::load(LORVI_SOURCE_DIR "/data/resource.h", LORVI_SOURCE_DIR "/data/Lorvi.rc")
          .table;
  const std::pair<int, const char*> coordinateTypes[] = {
      {0, ""}, {1, "Cart\xE9siennes"}, {2, "G\xE9ographiques"}, {3, "Planes"}, {4, ""}, {-1, ""}};
  for (const auto& [code, name] : coordinateTypes) {
    EXPECT_EQ(nameOf(messages, kCoordinateTypeNameIds, code), name) << code;
  }
  const std::pair<int, const char*> transformationTypes[] = {
      {0, ""}, {1, "standard"}, {2, "grille"}, {3, ""}, {-1, ""}};
  for (const auto& [code, name] : transformationTypes) {
    EXPECT_EQ(nameOf(messages, kTransformationTypeNameIds, code), name) << code;
  }
  // Without the resources no name is made up.
  EXPECT_TRUE(nameOf(MessageTable(), kCoordinateTypeNameIds, 1).empty());
}

TEST(Vocabulary, LookupByTextGivesFirstIndex) {
  EXPECT_EQ(codeOf(kNodeLayouts, "UNDEFINED"), 0);
  EXPECT_EQ(codeOf(kGridUnits, "UNDEFINED"), 0);
  EXPECT_EQ(codeOf(kValueTypes, "UNDEFINED"), 0);
  EXPECT_EQ(codeOf(kInterpolationTypes, "bidon"), 3);
  EXPECT_EQ(codeOf(kInterpolationTypes, "SPLINE"), 4);
  EXPECT_EQ(codeOf(kNodeLayouts, "se2w2n"), -1);
  // Both NTv2 binary kinds share one extension; the first wins.
  EXPECT_EQ(codeOf(kGridKindExtensions, ".gsb"), 5);
}

TEST(TextFold, FoldsEveryAccentedLetterForTheConsole) {
  EXPECT_EQ(foldAccents("\xE9\xE8\xEA\xE0\xF9\xFB\xEF\xEE\xE7"), "eeeauuiic");
  EXPECT_EQ(foldAccents("\xC9t\xE9 \xF4 \xC0 \xC7" "a \xEBl \xFC \xFF"), "Ete o A Ca el u y");
  // Ligatures, quotes and signs are no accented letters: kept as they are.
  EXPECT_EQ(foldAccents("\x9C \xAB \xB2 \xBB"), "\x9C \xAB \xB2 \xBB");
  EXPECT_EQ(foldDocumentationText("\xE9\xF9\xE7\xC9"), "e\xF9\xE7\xC9");
  EXPECT_EQ(foldFileName("Doc Lorvi Antilles \xE9t\xE9 Batch"), "DocLorviAntilleseteBatch");
  std::string longText(5000, '\xE9');
  EXPECT_EQ(foldAccents(longText), std::string(5000, 'e'));  // never cut
}

}  // namespace
}  // namespace lorvi
