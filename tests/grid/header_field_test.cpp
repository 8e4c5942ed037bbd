// The token reader of the line-oriented grid headers, and bounded lines.
#include "grid/header_field.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace lorvi::grid {
namespace {

TEST(HeaderField, ReadsCheckesAndReportsHowEachFieldEnded) {
  struct Case {
    const char* line;
    int start;
    FieldKind kind;
    int result;
    const char* token;
    int position;
  };
  const Case cases[] = {
      {"  12.5 7\n", 0, FieldKind::kReal, kFieldFollowed, "12.5", 7},
      {"  12.5 7\n", 7, FieldKind::kInteger, kFieldEndsLine, "7", 10},
      {"-0.25\r\n", 0, FieldKind::kReal, kFieldEndsLine, "-0.25", 8},
      {"abc", 0, FieldKind::kText, kFieldEndsLine, "abc", 4},
      {"mot suite", 0, FieldKind::kText, kFieldFollowed, "mot", 4},
      {"", 0, FieldKind::kReal, kFieldEndsLine, "", 1},
      {"1 2", 40, FieldKind::kInteger, kFieldEndsLine, "", 4},
      // A blank after the last field: the field is followed, by nothing.
      {"x 3 \n", 1, FieldKind::kInteger, kFieldFollowed, "3", 4},
      // Forced kinds stop at the first foreign character and report 0.
      {"0.25METRES 13", 0, FieldKind::kRealForced, kFieldFollowed, "0.25", 4},
      {"21\n", 0, FieldKind::kIntegerForced, kFieldFollowed, "21", 2},
      {"-7x", 0, FieldKind::kIntegerForced, kFieldFollowed, "-7", 2},
  };
  for (const Case& c : cases) {
    int position = c.start;
    std::string token = "old";
    EXPECT_EQ(readHeaderField(' ', c.line, position, token, c.kind), c.result) << c.line;
    EXPECT_EQ(token, c.token) << c.line;
    EXPECT_EQ(position, c.position) << c.line;
  }
}

TEST(HeaderField, RefusesExponentsSignsAndLettersInNumbers) {
  const std::string refused = "Réel attendu dans l'en-tête peu avant la position ";
  for (const char* line : {"1e5 2", "+5 2", "1,5 2", "douze 2"}) {
    int position = 0;
    std::string token;
    EXPECT_EQ(readHeaderField(' ', line, position, token, FieldKind::kReal), kFieldRefused);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(token.substr(0, refused.size()), refused) << line;
  }
  int position = 0;
  std::string token;
  EXPECT_EQ(readHeaderField(' ', "4.5 3\n", position, token, FieldKind::kInteger), kFieldRefused);
  EXPECT_EQ(token, "Entier attendu dans l'en-tête peu avant la position 4 :\n4.5 3");
  EXPECT_EQ(position, -1);
  position = 0;
  readHeaderField(' ', "1e5 2", position, token, FieldKind::kReal);
  EXPECT_EQ(token, "Réel attendu dans l'en-tête peu avant la position 4");
}

TEST(TextLines, AreBoundedAndReadAlikeWithEitherLineEnd) {
  std::FILE* file = std::tmpfile();
  std::fputs("abc\r\ndef\nlongue ligne\r\rfin", file);
  std::rewind(file);
  std::string line;
  std::vector<std::string> lines;
  while (readTextLine(file, 6, line)) lines.push_back(line);
  std::fclose(file);
  EXPECT_EQ(lines, (std::vector<std::string>{"abc\n", "def\n", "longue", " ligne", "\r\rfin"}));
}

TEST(TextNumbers, ReadOrLeaveTheFieldAsItWas) {
  std::FILE* file = std::tmpfile();
  std::fputs(" 12.5\n-3 99999999999 mot", file);
  std::rewind(file);
  double real = 0;
  int integer = 0;
  EXPECT_TRUE(scanNumber(file, real));
  EXPECT_EQ(real, 12.5);
  EXPECT_TRUE(scanNumber(file, integer));
  EXPECT_EQ(integer, -3);
  EXPECT_TRUE(scanNumber(file, integer));
  EXPECT_EQ(integer, 2147483647);  // clamped, never undefined
  real = 7;
  EXPECT_FALSE(scanNumber(file, real));
  EXPECT_EQ(real, 7);
  std::fclose(file);
}

}  // namespace
}  // namespace lorvi::grid
