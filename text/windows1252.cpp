#include "text/windows1252.h"

namespace lorvi {

namespace {

constexpr unsigned char kFirstHighControl = 0x80;
constexpr unsigned char kFirstLatin1 = 0xA0;
constexpr unsigned kReplacementCharacter = 0xFFFD;
// UTF-16: code points from U+10000 on take a pair of surrogates.
constexpr unsigned kFirstSupplementary = 0x10000;
constexpr unsigned kHighSurrogate = 0xD800;
constexpr unsigned kLowSurrogate = 0xDC00;

// The code points of the bytes 0x80 to 0x9F (0 where the byte is undefined).
constexpr unsigned kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of `text` (no
// overlong form, no surrogate, nothing beyond U+10FFFF); 0 when there is none.
size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  unsigned char low = 0x80;  // range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!isContinuation(byte(k))) return 0;
  }
  return length;
}

// Appends the UTF-8 form of a code point below U+10000.
void appendUtf8(std::string& out, unsigned code) {
  if (code < kFirstHighControl) {
    out += static_cast<char>(code);
    return;
  }
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
}

// The code point of a well-formed UTF-8 sequence.
unsigned codePointOfSequence(std::string_view sequence) {
  constexpr unsigned kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  unsigned code = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
  for (size_t k = 1; k < sequence.size(); ++k) {
    code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
  }
  return code;
}

unsigned codePointOfByte(unsigned char byte) {
  if (byte < kFirstHighControl || byte >= kFirstLatin1) return byte;
  const unsigned code = kHighControls[byte - kFirstHighControl];
  return code != 0 ? code : kReplacementCharacter;
}

// Reads `text` as the program's texts are made: Windows-1252 bytes, among
// which a well-formed UTF-8 sequence (a file name typed in a UTF-8 terminal,
// or read from the system on Windows) stands for its own character.
// `onCode` takes the code point of each byte read as Windows-1252,
// `onSequence` each UTF-8 sequence kept.
template <class OnCode, class OnSequence>
void readMixedText(std::string_view text, OnCode onCode, OnSequence onSequence) {
  for (size_t k = 0; k < text.size();) {
    const auto byte = static_cast<unsigned char>(text[k]);
    const size_t kept = byte < kFirstHighControl ? 0 : utf8SequenceLength(text.substr(k));
    if (kept != 0) {
      onSequence(text.substr(k, kept));
      k += kept;
    } else {
      onCode(codePointOfByte(byte));
      ++k;
    }
  }
}

}  // namespace

unsigned windows1252CodePoint(unsigned char byte) { return codePointOfByte(byte); }

std::string utf8FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  readMixedText(
      text, [&out](unsigned code) { appendUtf8(out, code); },
      [&out](std::string_view sequence) { out += sequence; });
  return out;
}

std::u16string utf16FromWindows1252(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto append = [&out](unsigned code) {
    if (code < kFirstSupplementary) {
      out += static_cast<char16_t>(code);
      return;
    }
    code -= kFirstSupplementary;
    out += static_cast<char16_t>(kHighSurrogate | (code >> 10));
    out += static_cast<char16_t>(kLowSurrogate | (code & 0x3FF));
  };
  readMixedText(text, append, [&append](std::string_view sequence) {
    append(codePointOfSequence(sequence));
  });
  return out;
}

}  // namespace lorvi
