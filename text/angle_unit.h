// The angle units, named by the numbers that users type after -typcoor's
// geographic type and that the data file writes (meridians, projections,
// zones, UNIT lines). It stands at the bottom of the program because both
// the records of the data file and the mathematics carry it.
#pragma once

#include <optional>

namespace lorvi {

enum class AngleUnit {
  kRadians = 1,
  kDegrees = 2,  // decimal degrees
  kGrads = 3,
  kHours = 4,  // decimal hours
  kArcSeconds = 5,
  kTimeSeconds = 6,
  kPackedDms = 10,  // DDD.MMSSsss
  kPackedHms = 11,  // HHH.MMSSsss
  kPackedDm = 12,   // DDD.MMmmm
};

// Every unit, in the order of their numbers.
constexpr AngleUnit kAngleUnits[] = {
    AngleUnit::kRadians,   AngleUnit::kDegrees,     AngleUnit::kGrads,
    AngleUnit::kHours,     AngleUnit::kArcSeconds,  AngleUnit::kTimeSeconds,
    AngleUnit::kPackedDms, AngleUnit::kPackedHms,   AngleUnit::kPackedDm,
};

// The number of `unit`, as users and the data file write it.
constexpr int numberOf(AngleUnit unit) { return static_cast<int>(unit); }

// The unit that `number` names; nothing for any other number (0, 7, 8, 9 and
// 13 up included): such a number is refused where it is read, never taken
// as some unit.
constexpr std::optional<AngleUnit> angleUnitNamed(int number) {
  for (AngleUnit unit : kAngleUnits) {
    if (numberOf(unit) == number) return unit;
  }
  return std::nullopt;
}

}  // namespace lorvi
