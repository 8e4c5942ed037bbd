#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lorvi {
namespace {

// What printf writes, except that a value rounding to zero loses its minus
// sign ("-0.000" is written "0.000").
std::string printed(double value, int width, int precision) {
  char text[512];
  std::snprintf(text, sizeof text, "%*.*lf", width, precision, value);
  std::string result = text;
  const size_t minus = result.find('-');
  if (minus != std::string::npos &&
      result.find_first_not_of("0.", minus + 1) == std::string::npos) {
    result.erase(minus, 1);
    if (result.size() < static_cast<size_t>(width)) result.insert(0, 1, ' ');
  }
  return result;
}

std::string appended(double value, int width, int precision) {
  std::string out = "<";
  appendFixed(out, value, width, precision);
  return out.substr(1);
}

TEST(NumberText, PrefixStandsBeforeThePaddedNumber) {
  // Whatever path writes the number, and however wide its padding (up to
  // and beyond the room of the working buffer), the prefix comes first.
  const struct {
    double value;
    int width;
    int precision;
  } cases[] = {
      {657349.3, 12, 3},   {-0.0, 12, 3},       {1798516.672, 8, 3}, {0.5, 0, 12},
      {-2.5, 13, 20},      {1e300, 12, 3},      {657349.3, 397, 3},  {657349.3, 398, 3},
      {657349.3, 400, 3},  {657349.3, 401, 3},  {-61.25, 500, 3},
  };
  for (const auto& c : cases) {
    for (std::string_view prefix : {"", " ", "   "}) {
      std::string out = "<";
      appendFixed(out, c.value, c.width, c.precision, prefix);
      EXPECT_EQ(out, "<" + std::string(prefix) + printed(c.value, c.width, c.precision))
          << c.value << " %" << c.width << "." << c.precision << " '" << prefix << "'";
    }
  }
}

TEST(NumberText, NegativeZeroIsWrittenWithoutItsSign) {
  EXPECT_EQ(appended(-0.0, 12, 3), "       0.000");
  EXPECT_EQ(appended(-0.0004, 0, 3), "0.000");
  EXPECT_EQ(appended(-0.0006, 0, 3), "-0.001");
  EXPECT_EQ(appended(-1e-9, 13, 8), "   0.00000000");
  EXPECT_EQ(appended(-0.0, 0, 20), "0.00000000000000000000");
}

TEST(NumberText, FixedNotationIsPrintfs) {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,      -0.0,       0.0005,   0.0015,    -0.0005, 0.125,
                                2.5,      -2.5,       1e300,    -1e-300,   5e-324,  1.7976931348623157e308,
                                inf,      -inf,       std::nan(""), 657349.3, 1798516.672,
                                -61.5275367099, 0.4466320257, -123.45, 15.0825};
  std::mt19937_64 random(20250203);
  std::uniform_real_distribution<double> plane(-2e7, 2e7), angle(-400, 400), small(-1, 1);
  for (int k = 0; k < 20000; ++k) {
    values.push_back(plane(random));
    values.push_back(angle(random));
    values.push_back(small(random) * 1e-3);
    // Values that end exactly at a rounding boundary.
    values.push_back(std::round(plane(random) * 2000.0) / 2000.0);
  }
  // Decimal halves at every precision written, and their neighbours: the
  // nearest doubles fall on either side of the tie.
  for (int decimals = 0; decimals <= 10; ++decimals) {
    for (double units : {0.0, 1.0, 2.0, 7.0, 12345.0, 6543210.0, 987654321.0}) {
      const double half = (units + 0.5) / std::pow(10.0, decimals);
      for (double tie : {half, -half}) {
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 2.0 * tie));
      }
    }
  }
  for (double value : values) {
    for (auto [width, precision] : {std::pair{12, 3}, {8, 3}, {13, 8}, {13, 10}, {13, 5},
                                    {13, 6}, {13, 9}, {12, 6}, {8, 1}, {0, 20}, {0, 0},
                                    {3, 2}, {0, 4}, {0, 7}}) {
      ASSERT_EQ(appended(value, width, precision), printed(value, width, precision))
          << value << " %" << width << "." << precision;
    }
  }
}

TEST(NumberText, RealsAreReadAsStrtodReadsThem) {
  std::vector<std::string> texts = {
      "0",      "-0",       "+2.5",     "  \t1e3 rest", "1e",     "1e+",    ".5",    "-.5",
      "5.",     ".",        "-",        "+",            "abc",    "nan",    "-nan",  "inf",
      "-Infinity", "0x1p3", "0X10",     "1x",           "1e400",  "1e-400", "4.9e-324",
      "123456789012345678901234567890", "61.527536709999999", "0.1", "2.2250738585072011e-308",
      "1,5",    "1.5.2",    "\r1",      "",             "--1",    "1e5000x",
      "-0.",    "-.",       "00012.5000", "1.e5",       ".e5",    "5.E-3",  "-0x1p3",
      "9007199254740992", "9007199254740993", "1234567890123456789", "12345678901234567890",
      "0.0000000000000000000001", "0.00000000000000000000001", "-61.5275367099x",
      "1.7976931348623157e308", "0.1234567890123456789", "2.2250738585072014e-308",
      // Runs of eight digits, whole or broken by a character next to the
      // digits in the code table ('/' before '0', ':' after '9').
      "12345678", "123456789", "-12345678.87654321", "0.12345678", "99999999.99999999",
      "1234567/9", "1234:678", "12345678:", "0.1234/678", "0.12345678e1", "1234567812345678",
      "12345678123456781234", "00000000000000000001.5", "-61.53750180", "16.42796571"};
  std::mt19937_64 random(5492);
  std::uniform_real_distribution<double> spread(-1e7, 1e7);
  for (int k = 0; k < 20000; ++k) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(k % 12), spread(random));
    texts.push_back(text);
    std::snprintf(text, sizeof text, "%.17g", spread(random));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const char* begin = text.c_str();
    char* strtodEnd = nullptr;
    double expected = std::strtod(begin, &strtodEnd);
    double value = -7.0;
    const char* end = readReal(begin, begin + text.size(), value);
    if (strtodEnd == begin) {
      EXPECT_EQ(end, nullptr) << "[" << text << "]";
      continue;
    }
    ASSERT_EQ(end, strtodEnd) << "[" << text << "]";
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value)) << text;
    } else {
      EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << "[" << text << "] " << value;
    }
  }
}

}  // namespace
}  // namespace lorvi
