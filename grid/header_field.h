// Reading the header lines of text grids: bounded lines, and the token
// reader that the line-oriented header readers share.
#pragma once

#include <cstdio>
#include <string>

namespace lorvi::grid {

// How a header field is read and checked.
enum class FieldKind {
  kReal,           // digits, '.' and '-' only ("reel")
  kInteger,        // digits and '-' only ("entier")
  kRealForced,     // stops at the first other character, never refused
  kIntegerForced,  // same, for integers
  kText,           // any characters ("chaine")
};

// Results of readHeaderField.
constexpr int kFieldFollowed = 0;  // the separator ended the field: more follow
constexpr int kFieldEndsLine = 2;  // the line ended the field
constexpr int kFieldRefused = -1;  // token holds the message, position is -1

// Reads the field of `line` that starts at `position` (separators skipped)
// into `token`, moves `position` past it and reports how the field ended.
int readHeaderField(char separator, const std::string& line, int& position, std::string& token,
                    FieldKind kind);

// Reads the next line of a text grid: at most `limit` characters, up to and
// including its line end; a carriage return before the line feed is dropped,
// so that both line ends read alike. False when the file has nothing left.
bool readTextLine(std::FILE* file, size_t limit, std::string& line);

// The leading number of `token` (digits already checked by readHeaderField).
double realOf(const std::string& token);
int integerOf(const std::string& token);

// Reads the next white-space separated number of a text header; false (and
// `value` unchanged) when the file ends or holds no number there.
bool scanNumber(std::FILE* file, double& value);
bool scanNumber(std::FILE* file, int& value);

}  // namespace lorvi::grid
