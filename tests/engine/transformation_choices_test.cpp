// The transformations of a run, looked up once per pair of systems: the same
// answers as the catalog search, whichever order the pairs come in.
#include "engine/transformation_choices.h"

#include <gtest/gtest.h>

#include "tests/engine/shipped_catalog.h"

namespace lorvi {
namespace {

class TransformationChoicesTest : public test::WithShippedCatalog {
 protected:
  static const CReg* system(int code) { return test::systemOf(code).system; }
};

// Each pair, asked twice and in both directions, answers as CTransfo::select
// does on the catalog, with the similarity of the record it finds.
TEST_F(TransformationChoicesTest, AnswersAsTheCatalogSearch) {
  const Catalog& catalog = test::appCatalog();
  TransformationChoices choices(catalog);
  struct Case {
    int source;
    int target;
    int kind;
  };
  const Case cases[] = {
      {425, 915, CTsg::kSevenParameters}, {915, 425, CTsg::kSevenParameters},
      {425, 915, CTsg::kThreeParameters}, {915, 425, CTsg::kThreeParameters},
      {425, 643, CTsg::kSevenParameters}, {643, 915, CTsg::kSevenParameters},
      {915, 915, CTsg::kSevenParameters}, {424, 643, CTsg::kThreeParameters},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target << " kind " << c.kind
                                      << " round " << round);
      CTransfo expected;
      const bool found = expected.select(catalog.transformations, system(c.source),
                                         system(c.target), catalog.geodeticSystems, c.kind);
      const TransformationChoices::Choice& choice =
          choices.between(system(c.source), system(c.target), c.kind);
      ASSERT_EQ(choice.found, found);
      if (!found) continue;
      EXPECT_EQ(choice.inverse, expected.inverse);
      EXPECT_EQ(choice.precisionCode, expected.tsg.precisionCode);
      const HelmertParameters all = HelmertParameters::fromRecord(expected.tsg);
      const HelmertParameters moves = HelmertParameters::translationsOf(expected.tsg);
      EXPECT_EQ(choice.similarity.tx, all.tx);
      EXPECT_EQ(choice.similarity.d, all.d);
      EXPECT_EQ(choice.similarity.rz, all.rz);
      EXPECT_EQ(choice.translations.tz, moves.tz);
      EXPECT_EQ(choice.translations.d, 0.0);
    }
  }
  // The shipped file gives 425 -> 915 directly and no seven-parameter line
  // between 915 and itself: the table above is not all misses.
  EXPECT_TRUE(choices.between(system(425), system(915), CTsg::kSevenParameters).found);
  EXPECT_TRUE(choices.between(system(915), system(425), CTsg::kSevenParameters).inverse);
}

TEST_F(TransformationChoicesTest, MissingSystemFindsNothing) {
  TransformationChoices choices(test::appCatalog());
  EXPECT_FALSE(choices.between(nullptr, system(915), CTsg::kSevenParameters).found);
  EXPECT_FALSE(choices.between(system(425), nullptr, CTsg::kThreeParameters).found);
}

}  // namespace
}  // namespace lorvi
