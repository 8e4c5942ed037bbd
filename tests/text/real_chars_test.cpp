// The fallbacks of the real conversions against the standard library's own
// std::from_chars and std::to_chars: same values, same end pointers, same
// errors, so that a build on a library without them reads and writes the
// same bytes.
#include "text/real_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace lorvi {
namespace {

// The value a conversion left in its output, kept bit for bit so that NaN,
// -0 and "untouched" compare.
constexpr double kUntouched = 12345.678;

struct ReadOutcome {
  std::ptrdiff_t consumed;
  std::errc error;
  uint64_t bits;
};

uint64_t bitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

template <typename Reader>
ReadOutcome readWith(const std::string& text, Reader reader) {
  double value = kUntouched;
  const std::from_chars_result result = reader(text.data(), text.data() + text.size(), value);
  // NaN payloads are the library's own choice: only NaN-ness is compared.
  return {result.ptr - text.data(), result.ec, std::isnan(value) ? (std::signbit(value) ? 1u : 2u)
                                                                  : bitsOf(value)};
}

void expectSameReading(const std::string& text) {
  const ReadOutcome standard = readWith(text, [](const char* f, const char* l, double& v) {
    return std::from_chars(f, l, v, std::chars_format::general);
  });
  const ReadOutcome fallback = readWith(text, readRealCharsFallback);
  EXPECT_EQ(fallback.consumed, standard.consumed) << '"' << text << '"';
  EXPECT_EQ(fallback.error, standard.error) << '"' << text << '"';
  EXPECT_EQ(fallback.bits, standard.bits) << '"' << text << '"';
}

TEST(RealChars, FallbackReadsAndRefusesWhatFromCharsDoes) {
  const std::vector<std::string> texts = {
      // accepted forms
      "0", "-0", "1", "12.5", "-12.5", ".5", "-.5", "5.", "-5.", "0.000", "1e5", "1E5", "1e+5",
      "1e-5", "2.5e3xyz", "16.24962344", "-61.18920447", "693524.850", "007", "1.7976931348623157e308",
      "2.2250738585072014e-308", "4.9e-324", "2.4703282292062328e-324",
      // partial readings: the pointer stops where the number ends
      "1e", "1e+", "1e-", "1E+x", "1.5.2", "3,14", "12 34", "0x1p3", "0X10", "1d5", "5-3",
      // special values
      "inf", "-inf", "INF", "Infinity", "-INFINITY", "infinit", "infx", "nan", "-nan", "NaN",
      "nan(123)", "nan(abc_9)", "nan(", "nan(1 2)", "nanx",
      // refused forms
      "", "-", "+1", "+.5", " 1", "\t1", ".", "-.", "e5", ".e5", "x", "--1", "-+1", "in", "na",
      // out of range: value untouched
      "1e309", "-1e309", "1e400", "1e-400", "-1e-400", "1e99999999999999999999", "1e-99999999999",
      // long digit strings, round-trip and halfway cases
      std::string(400, '9'), "0." + std::string(400, '0') + "1",
      "1." + std::string(300, '0') + "1", std::string(310, '1') + "e-300",
      "9007199254740993", "9007199254740992.99999999999999999999999",
      "0.1000000000000000055511151231257827021181583404541015625",
      "2.22507385850720113605740979670913197593481954635164564e-308",
  };
  for (const std::string& text : texts) expectSameReading(text);
}

TEST(RealChars, FallbackReadsRandomValuesAsFromCharsDoes) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<uint64_t> anyBits;
  for (int k = 0; k < 20000; ++k) {
    double value = 0.0;
    const uint64_t bits = anyBits(random);
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    char text[64];
    std::snprintf(text, sizeof text, k % 2 ? "%.17g" : "%.9g", value);
    expectSameReading(text);
  }
}

void expectSameWriting(double value, int precision, size_t room) {
  std::vector<char> standard(room + 1, '#');
  std::vector<char> fallback(room + 1, '#');
  const std::to_chars_result s = std::to_chars(standard.data(), standard.data() + room, value,
                                               std::chars_format::fixed, precision);
  const std::to_chars_result f =
      writeFixedCharsFallback(fallback.data(), fallback.data() + room, value, precision);
  ASSERT_EQ(f.ec, s.ec) << value << " at " << precision << " in " << room;
  ASSERT_EQ(f.ptr - fallback.data(), s.ptr - standard.data()) << value << " at " << precision;
  if (s.ec == std::errc()) {
    EXPECT_EQ(std::string(fallback.data(), f.ptr), std::string(standard.data(), s.ptr));
    // Nothing is written past the text.
    EXPECT_EQ(fallback[static_cast<size_t>(f.ptr - fallback.data())], '#');
  }
}

TEST(RealChars, FallbackWritesFixedAsToCharsDoes) {
  const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 1e-7, -1e-7, 693524.8495,
                           1797403.5865, 16.24962344, 1e21, 1.7976931348623157e308, 4.9e-324,
                           -1e300, 0.1, 1.0 / 3.0, 9.999999999999999e22,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double value : values) {
    for (int precision = -1; precision <= 17; ++precision) {
      expectSameWriting(value, precision, 400);
    }
  }
  // A text that does not fit, or fits exactly.
  expectSameWriting(693524.85, 3, 10);
  expectSameWriting(693524.85, 3, 9);
  expectSameWriting(-1.5, 0, 2);
  expectSameWriting(-1.5, 0, 1);
  expectSameWriting(1e300, 2, 200);
  expectSameWriting(1e300, 40, 400);
}

TEST(RealChars, FallbackWritesRandomValuesAsToCharsDoes) {
  std::mt19937_64 random(1797403);
  std::uniform_int_distribution<uint64_t> anyBits;
  std::uniform_real_distribution<double> coordinate(-2e7, 2e7);
  for (int k = 0; k < 20000; ++k) {
    double value = coordinate(random);
    if (k % 4 == 0) {
      const uint64_t bits = anyBits(random);
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    }
    expectSameWriting(value, k % 18, 400);
  }
}

TEST(RealChars, ChosenFunctionsAreTheStandardOnesOrTheFallbacks) {
  const std::string text = "-61.18920447e0 rest";
  double value = 0.0;
  const std::from_chars_result read =
      readRealChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(read.ec, std::errc());
  EXPECT_EQ(read.ptr - text.data(), 14);
  EXPECT_EQ(value, -61.18920447);
  char out[32];
  const std::to_chars_result written = writeFixedChars(out, out + sizeof out, value, 3);
  EXPECT_EQ(std::string(out, written.ptr), "-61.189");
}

}  // namespace
}  // namespace lorvi
