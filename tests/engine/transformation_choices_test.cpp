// The transformations of a run, looked up once per pair of systems: the same
// answers as the catalog search, whichever order the pairs come in.
#include "engine/transformation_choices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/record_parameters.h"
#include "geodesy/angle_units.h"
#include "tests/engine/shipped_catalog.h"

namespace lorvi {
namespace {

constexpr TransformationKind k7 = TransformationKind::kSevenParameters;
constexpr TransformationKind k3 = TransformationKind::kThreeParameters;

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
    TransformationKind kind;
  };
  // The first four differ from the one before in one thing: the source,
  // the target, the kind.
  const Case cases[] = {
      {425, 915, k7}, {643, 915, k7}, {643, 425, k7}, {643, 425, k3}, {915, 425, k7},
      {425, 915, k3}, {915, 425, k3}, {425, 643, k7}, {915, 915, k7}, {424, 643, k3},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target << " kind "
                                      << static_cast<int>(c.kind) << " round " << round);
      CTransfo expected;
      const bool found = expected.select(catalog.transformations, system(c.source),
                                         system(c.target), catalog.geodeticSystems, c.kind);
      const TransformationChoices::Choice& choice =
          choices.between(system(c.source), system(c.target), c.kind);
      ASSERT_EQ(choice.found, found);
      if (!found) continue;
      EXPECT_EQ(choice.inverse, expected.inverse);
      EXPECT_EQ(choice.precisionCode, expected.tsg.precisionCode);
      const HelmertParameters all = similarityOf(expected.tsg);
      const HelmertParameters moves = translationsOf(expected.tsg);
      EXPECT_EQ(choice.similarity.tx, all.tx);
      EXPECT_EQ(choice.similarity.d, all.d);
      EXPECT_EQ(choice.similarity.rz, all.rz);
      EXPECT_EQ(choice.translations.tz, moves.tz);
      EXPECT_EQ(choice.translations.d, 0.0);
    }
  }
  // The shipped file gives 425 -> 915 directly and no seven-parameter line
  // between 915 and itself: the table above is not all misses.
  EXPECT_TRUE(choices.between(system(425), system(915), k7).found);
  EXPECT_TRUE(choices.between(system(915), system(425), k7).inverse);
}

// A point of system `code` at the given degrees and height, in cartesian form.
CCoor cartesianPoint(int code, double longitude, double latitude, double height) {
  CCoor point;
  point.sys = test::systemOf(code);
  point.type = CCoor::kGeographic;
  point.unit = unit::kDegrees;
  point.longitude = longitude;
  point.latitude = latitude;
  point.height = height;
  point.toCartesian();
  return point;
}

// The placement keeps its last answer: whatever came before, every request
// answers as a holder that has never placed a point. The sequence changes
// one thing at a time: the kind, the target, one coordinate, the direction
// (read backwards, the point stays and keeps its system), and the sign of a
// zero coordinate, which compares equal but gives another longitude.
TEST_F(TransformationChoicesTest, PlacementAnswersAsAFreshHolder) {
  const CCoor guadeloupe = cartesianPoint(425, -61.5, 16.25, 10.0);
  CCoor movedAlongZ = guadeloupe;
  movedAlongZ.z += 1.0;
  CCoor onMeridianZero = cartesianPoint(915, 0.0, 16.25, 0.0);
  CCoor onMeridianZeroNegative = onMeridianZero;
  onMeridianZero.y = 0.0;
  onMeridianZeroNegative.y = -0.0;
  struct Request {
    const CCoor* from;
    int target;
    TransformationKind kind;
  };
  const Request requests[] = {
      {&guadeloupe, 915, k3},
      {&guadeloupe, 915, k3},
      {&guadeloupe, 915, k7},
      {&guadeloupe, 643, k7},
      {&movedAlongZ, 643, k7},
      {&onMeridianZero, 425, k3},
      {&onMeridianZeroNegative, 425, k3},
      {&onMeridianZero, 425, k3},
  };
  TransformationChoices choices(test::appCatalog());
  for (size_t k = 0; k < std::size(requests); ++k) {
    SCOPED_TRACE(testing::Message() << "request " << k);
    const Request& r = requests[k];
    TransformationChoices fresh(test::appCatalog());
    const CCoor* expected = fresh.placedTowards(*r.from, system(r.target), r.kind);
    const CCoor* placed = choices.placedTowards(*r.from, system(r.target), r.kind);
    ASSERT_EQ(placed == nullptr, expected == nullptr);
    if (expected == nullptr) continue;
    EXPECT_EQ(placed->type, CCoor::kGeographic);
    EXPECT_EQ(placed->sys.system, expected->sys.system);
    EXPECT_EQ(placed->unit, expected->unit);
    EXPECT_EQ(placed->longitude, expected->longitude);
    EXPECT_EQ(std::signbit(placed->longitude), std::signbit(expected->longitude));
    EXPECT_EQ(placed->latitude, expected->latitude);
    // Only its angles place a point in a grid: it has no height.
    EXPECT_TRUE(std::isnan(placed->height));
  }
  // The requests are not all alike: the point moves towards 915, and read
  // backwards it stays in 915 with the sign of its zero longitude.
  const CCoor* moved = choices.placedTowards(guadeloupe, system(915), k3);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->sys.system, system(915));
  EXPECT_NE(moved->longitude, guadeloupe.longitude);
  const CCoor* stays = choices.placedTowards(onMeridianZeroNegative, system(425), k3);
  ASSERT_NE(stays, nullptr);
  EXPECT_EQ(stays->sys.system, system(915));
  EXPECT_TRUE(std::signbit(stays->longitude));
}

// A geographic point of system `code`.
CCoor geographicPoint(int code, AngleUnit angleUnit, double longitude, double latitude, double height) {
  CCoor point;
  point.sys = test::systemOf(code);
  point.type = CCoor::kGeographic;
  point.unit = angleUnit;
  point.longitude = longitude;
  point.latitude = latitude;
  point.height = height;
  return point;
}

// The cartesian form keeps its last answer: every request answers, member by
// member, as CCoor::toCartesian on the same point. The sequence changes one
// thing at a time: a repeat, the height, the system (another ellipsoid), the
// unit (the same number means another angle), the sign of a zero longitude,
// and projected points, which are never kept.
TEST_F(TransformationChoicesTest, CartesianFormAnswersAsThePointItself) {
  const CCoor guadeloupe = geographicPoint(425, unit::kDegrees, -61.5, 16.25, 10.0);
  CCoor higher = guadeloupe;
  higher.height = 11.0;
  CCoor inOtherSystem = guadeloupe;
  inOtherSystem.sys = test::systemOf(915);
  CCoor inRadians = guadeloupe;
  inRadians.unit = unit::kRadians;
  const CCoor onMeridianZero = geographicPoint(915, unit::kDegrees, 0.0, 16.25, 0.0);
  const CCoor onMeridianZeroNegative = geographicPoint(915, unit::kDegrees, -0.0, 16.25, 0.0);
  CCoor projected = geographicPoint(915, unit::kDegrees, -61.5, 16.25, 10.0);
  projected.sys = test::systemOf(915, 920);
  ASSERT_EQ(projected.toProjected(projected.sys.projection), CCoor::kOk);
  CCoor projectedFurtherEast = projected;
  projectedFurtherEast.easting += 100.0;
  const CCoor* sequence[] = {
      &guadeloupe, &guadeloupe, &inOtherSystem, &guadeloupe, &higher, &guadeloupe, &inRadians,
      &guadeloupe, &onMeridianZero, &onMeridianZeroNegative, &projected, &projectedFurtherEast,
      &guadeloupe};
  TransformationChoices choices(test::appCatalog());
  for (size_t k = 0; k < std::size(sequence); ++k) {
    SCOPED_TRACE(testing::Message() << "request " << k);
    CCoor expected = *sequence[k];
    const ConversionStatus expectedStatus = expected.toCartesian();
    CCoor point = *sequence[k];
    EXPECT_EQ(choices.toCartesian(point), expectedStatus);
    EXPECT_EQ(point.type, expected.type);
    EXPECT_EQ(point.unit, expected.unit);
    EXPECT_EQ(point.longitude, expected.longitude);
    EXPECT_EQ(std::signbit(point.longitude), std::signbit(expected.longitude));
    EXPECT_EQ(point.latitude, expected.latitude);
    EXPECT_EQ(point.x, expected.x);
    EXPECT_EQ(point.y, expected.y);
    EXPECT_EQ(std::signbit(point.y), std::signbit(expected.y));
    EXPECT_EQ(point.z, expected.z);
  }
}

TEST_F(TransformationChoicesTest, MissingSystemFindsNothing) {
  TransformationChoices choices(test::appCatalog());
  EXPECT_FALSE(choices.between(nullptr, system(915), k7).found);
  EXPECT_FALSE(choices.between(system(425), nullptr, k3).found);
}

}  // namespace
}  // namespace lorvi
