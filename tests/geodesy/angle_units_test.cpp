/*
 * Checks angle conversion between units, the packed sexagesimal forms, the numbers that name units
 * and the test of user-given packed values. A packed value keeps whole degrees or hours before the
 * point and two digits of minutes after it, then seconds, so 45.3015 is 45°30'15"; packed DM keeps
 * decimal minutes instead. General conversions are tried first, then the narrower projection rule,
 * then the snapping and packing functions by themselves. Comparisons are exact where the order of
 * operations or an untouched value matters, and within a tolerance elsewhere.
 */
#include "geodesy/angle_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lorvi {
namespace {

// The order counts: TheTableNumbersAndNoOther pairs these units by position with its list of
// numbers. That loop runs to the size of this array, so a unit added here alone would read past
// the end of the list.
constexpr AngleUnit kAllUnits[] = {unit::kRadians,   unit::kDegrees,    unit::kGrads,
                             unit::kHours,     unit::kArcSeconds, unit::kTimeSeconds,
                             unit::kPackedDms, unit::kPackedHms,  unit::kPackedDm};

struct Conversion {
  double value;
  AngleUnit from;
  AngleUnit to;
  // In the unit `to`, and itself packed when that unit is packed.
  double expected;
};

TEST(ConvertAngle, PublishedRatiosBetweenUnits) {
  // The packed DMS to HMS row divides by 15: 45.504166... degrees are 3.033611... hours, which is
  // 3h02m01s, packed as 3.0201.
  const Conversion cases[] = {
      {100, unit::kGrads, unit::kDegrees, 90},
      {1, unit::kHours, unit::kDegrees, 15},
      {3600, unit::kArcSeconds, unit::kDegrees, 1},
      {240, unit::kTimeSeconds, unit::kDegrees, 1},
      {180, unit::kDegrees, unit::kRadians, kPi},
      {kPi, unit::kRadians, unit::kGrads, 200},
      {1, unit::kDegrees, unit::kArcSeconds, 3600},
      {45.3015, unit::kPackedDms, unit::kDegrees, 45.0 + 30.0 / 60 + 15.0 / 3600},
      {45.3015, unit::kPackedDms, unit::kPackedHms, 3.0201},  // 45°30'15" is 3h02m01s
      {3.0201, unit::kPackedHms, unit::kDegrees, 45.0 + 30.0 / 60 + 15.0 / 3600},
      {45.3050, unit::kPackedDm, unit::kDegrees, 45.0 + 30.5 / 60},
      {-2.0030, unit::kPackedDms, unit::kDegrees, -(2.0 + 30.0 / 3600)},
  };
  for (const auto& c : cases) {
    // The tolerance is absolute, in the target unit. For a result of 3600 it leaves only about two
    // units in the last place.
    EXPECT_NEAR(convertAngle(c.value, c.from, c.to), c.expected, 1e-12)
        << c.value << " from " << numberOf(c.from) << " to " << numberOf(c.to);
  }
}

// Only the numbers of the units' table name a unit: any other number is
// refused where it is read, never converted as degrees.
TEST(AngleUnitNamed, TheTableNumbersAndNoOther) {
  for (AngleUnit u : kAllUnits) EXPECT_EQ(angleUnitNamed(numberOf(u)), u) << numberOf(u);
  const int expected[] = {1, 2, 3, 4, 5, 6, 10, 11, 12};
  for (size_t k = 0; k < std::size(kAllUnits); ++k) EXPECT_EQ(numberOf(kAllUnits[k]), expected[k]);
  // The gap from 7 to 9 is tried as well as both ends, so a plain range check from 1 to 12 would
  // not pass.
  for (int number : {0, -1, -2, 7, 8, 9, 13, 20, 100, 1 << 30, -(1 << 30)}) {
    EXPECT_FALSE(angleUnitNamed(number)) << number;
  }
}

TEST(ConvertAngle, RadiansGoThroughDegreesInTheWrittenOrder) {
  // x * 180 first, then / pi; d * pi first, then / 180.
  EXPECT_EQ(convertAngle(0.3, unit::kRadians, unit::kDegrees), 0.3 * 180.0 / kPi);
  // Equality is exact, so multiplying by a precomputed kPi / 180 could fail here through a
  // different rounding.
  EXPECT_EQ(convertAngle(16.24962344, unit::kDegrees, unit::kRadians), 16.24962344 * kPi / 180.0);
  EXPECT_EQ(convertAngle(1.0, unit::kArcSeconds, unit::kRadians), 1.0 / 3600.0 * kPi / 180.0);
}

TEST(ConvertAngle, SameUnitOrZeroIsLeftAlone) {
  // 10.9500 is not a normalised packed value: it must come back untouched.
  for (AngleUnit u : kAllUnits) {
    // A trip through degrees would read minutes 95 as 55 and give back 10.5500 in packed DMS.
    EXPECT_EQ(convertAngle(10.9500, u, u), 10.9500) << numberOf(u);
    EXPECT_EQ(convertAngle(0.0, unit::kDegrees, u), 0.0) << numberOf(u);
    EXPECT_EQ(convertAngle(0.0, u, unit::kRadians), 0.0) << numberOf(u);
  }
}

TEST(ConvertAngle, EveryUnitRoundTrips) {
  // 359.5 must come back as 359.5, so no conversion may wrap into -180 to 180. 59.999999 is
  // 59°59'59.9964", just short of a carry in the packed forms.
  const double degrees[] = {-179.99,          -61.18920447, -45.504166666666667, -0.5,   0.0001,
                            2.33722916666667, 16.24962344,  59.999999,           89.999, 359.5};
  for (AngleUnit u : kAllUnits) {
    for (double d : degrees) {
      const double there = convertAngle(d, unit::kDegrees, u);
      EXPECT_NEAR(convertAngle(there, u, unit::kDegrees), d, 1e-10) << d << " in unit " << numberOf(u);
    }
  }
}

TEST(ConvertAngle, PackedValuesRoundTripThroughDegrees) {
  // Minutes and seconds stay below 60 here, because a value that is not normalised does not return
  // to its own digits.
  const double packed[] = {45.3015, -45.3015, 2.2014025, 0.0001, 10.5959999, -61.1121056};
  for (AngleUnit u : {unit::kPackedDms, unit::kPackedHms, unit::kPackedDm}) {
    for (double p : packed) {
      const double degrees = convertAngle(p, u, unit::kDegrees);
      EXPECT_NEAR(convertAngle(degrees, unit::kDegrees, u), p, 1e-12) << p << " in unit " << numberOf(u);
    }
  }
}

TEST(ConvertProjectionAngle, OnlyRadiansGradsAndPackedDmsAreConverted) {
  // convertAngle would make 45 degrees of 3 hours; here the number is kept as it is.
  EXPECT_EQ(convertProjectionAngle(3, unit::kHours, unit::kDegrees), 3);
  // 52 grads times 0.9 are 46.8 degrees.
  EXPECT_DOUBLE_EQ(convertProjectionAngle(52, unit::kGrads, unit::kRadians), 46.8 * kPi / 180.0);
  EXPECT_DOUBLE_EQ(convertProjectionAngle(45.3015, unit::kPackedDms, unit::kDegrees),
                   45.504166666666667);
  EXPECT_DOUBLE_EQ(convertProjectionAngle(kPi, unit::kRadians, unit::kDegrees), 180);
  // Every other unit stands for decimal degrees, packed HMS and DM included.
  for (AngleUnit u : {unit::kDegrees, unit::kHours, unit::kArcSeconds, unit::kTimeSeconds,
                      unit::kPackedHms, unit::kPackedDm}) {
    EXPECT_EQ(convertProjectionAngle(45.3015, u, unit::kRadians), 45.3015 * kPi / 180.0)
        << numberOf(u);
  }
}

TEST(SnapToInteger, OnlyValuesCloserThanTheToleranceMove) {
  struct Case {
    double v, tolerance, expected;
  } cases[] = {
      {2.999999999, 1e-8, 3.0},
      {3.000000001, 1e-8, 3.0},
      {-0.999999999, 1e-8, -1.0},
      {2.99999, 1e-8, 2.99999},
      {2.5, 0.1, 2.5},
      {2.95, 0.1, 3.0},
      {7.0, 1e-8, 7.0},
      {59.999999995, 1e-8, 60.0},
  };
  for (const auto& c : cases) {
    // snapToInteger changes its argument in place, so it works on a copy of the constant case.
    double v = c.v;
    snapToInteger(v, c.tolerance);
    EXPECT_EQ(v, c.expected) << c.v;
  }
}

// The sign covers the whole value: -2.0030 is -(2 + 30/3600), not -2 + 30/3600.
TEST(PackedDms, UnpacksWithCarriesAndOutOfRangeDigits) {
  struct Case {
    double packed, degrees;
  } cases[] = {
      {45.3015, 45.504166666666667},
      {-45.3015, -45.504166666666667},
      {45.30155, 45.0 + 30.0 / 60 + 15.5 / 3600},
      {-2.0030, -(2.0 + 30.0 / 3600)},
      // Seconds 59.999999995 snap to 60 and carry into the minutes.
      {10.0059999999995, 10.0 + 1.0 / 60},
      // 59 minutes 60 seconds carry twice.
      {10.5960, 11.0},
      // Minutes 95 are read as 55; seconds 95 as 55.
      {10.9500, 10.0 + 55.0 / 60},
      {10.0095, 10.0 + 55.0 / 3600},
      {0.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(unpackDms(c.packed), c.degrees, 1e-13) << c.packed;
}

// The first input is 4e-14 below 45.3015, less than half a unit of the thirteenth decimal.
// Equality holds only if rounding comes before the digits are cut; otherwise the seconds would
// start from 14.
TEST(PackedDms, ThirteenDecimalFormattingIsPartOfTheResult) {
  // Written with thirteen decimals, both read 45.3015000000000.
  EXPECT_EQ(unpackDms(45.30149999999996), unpackDms(45.3015));
  EXPECT_EQ(unpackDm(45.30499999999996), unpackDm(45.305));
  // Infinite and undefined values pass through instead of being cut into digits.
  EXPECT_TRUE(std::isinf(unpackDms(INFINITY)));
  EXPECT_TRUE(std::isnan(unpackDm(NAN)));
}

TEST(PackedDms, PacksWithSnappingAndCarry) {
  // Without the snap and the carry this would pack as 10.5959999..., one step below a whole
  // degree.
  EXPECT_EQ(packDms(10.999999999999998), 11.0);
  EXPECT_NEAR(packDms(45.504166666666667), 45.3015, 1e-13);
  EXPECT_NEAR(packDms(-45.504166666666667), -45.3015, 1e-13);
  // 0.33722916666667 degrees are 20.23375 minutes, and 0.23375 minutes are 14.025 seconds.
  EXPECT_NEAR(packDms(2.33722916666667), 2.2014025, 1e-13);
  EXPECT_EQ(packDms(0.0), 0.0);
}

TEST(PackedDm, PacksAndUnpacks) {
  EXPECT_NEAR(packDm(45.5), 45.3, 1e-13);
  EXPECT_NEAR(packDm(-45.5), -45.3, 1e-13);
  // The digits after the minutes are their decimals: 3050 is 30.50 minutes, where packed DMS would
  // read 30 minutes 50 seconds.
  EXPECT_NEAR(unpackDm(45.3050), 45.0 + 30.5 / 60, 1e-13);
  EXPECT_NEAR(unpackDm(-45.3050), -(45.0 + 30.5 / 60), 1e-13);
  // Minutes 95 are read as 55; 60 minutes carry.
  EXPECT_NEAR(unpackDm(10.9500), 10.0 + 55.0 / 60, 1e-13);
  EXPECT_NEAR(unpackDm(10.6000), 11.0, 1e-13);
}

// Packed values given by a user: 60 minutes or seconds or more is no angle.
TEST(SexagesimalValue, MinutesAndSecondsBelowSixty) {
  // Unpacking still gives an angle for minutes such as 95, so refusal rests on this separate
  // check. 16.0759999 has 59.999 seconds and passes, 16.0760 has 60 and does not; -61.6500 passes
  // in decimal degrees, where the digits are not minutes.
  struct Case {
    double value;
    AngleUnit unit;
    bool accepted;
  } const cases[] = {
      {-61.293480, unit::kPackedDms, true},   {-61.6500, unit::kPackedDms, false},
      {16.0760, unit::kPackedDms, false},     {16.0759999, unit::kPackedDms, true},
      {16.5959, unit::kPackedDms, true},      {16.6000, unit::kPackedDms, false},
      {3.1560, unit::kPackedHms, false},      {-61.2958, unit::kPackedDm, true},
      {-61.6001, unit::kPackedDm, false},     {-61.6500, unit::kDegrees, true},
      {0.0, unit::kPackedDms, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSexagesimalValue(c.value, c.unit), c.accepted) << c.value << " unit " << numberOf(c.unit);
  }
}

}  // namespace
}  // namespace lorvi
