// The names of codes, indexed by the codes they name: the messages that name
// coordinate and transformation types for users, and the fixed keywords of
// grid files. Every table is read-only; the index of an entry is its code.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/message_resources.h"

namespace lorvi::vocabulary {

// A table of names indexed by code.
template <size_t N>
using Table = std::array<std::string_view, N>;

// A table of the messages that name codes for users, indexed by code; 0
// for a code without a name.
template <size_t N>
using NameIds = std::array<int, N>;

// The layouts of coordinate files and the angle units' names stand with
// their other facts in engine/file_layouts.h.
extern const NameIds<4> kCoordinateTypeNameIds;      // by coordinate type number
extern const NameIds<3> kTransformationTypeNameIds;  // by -type value

// The text of message `id` in `messages`; empty for 0.
const std::string& nameText(const MessageTable& messages, int id);

// The name of `code` in `messages` by `table`; empty for a code outside the
// table or without a name.
template <size_t N>
const std::string& nameOf(const MessageTable& messages, const NameIds<N>& table, int code) {
  return nameText(messages, code >= 0 && static_cast<size_t>(code) < N ? table[code] : 0);
}

// What is not a message: the words grid files and their XML headers fix.
// Grid kinds: name, file extension and description of each kind.
extern const Table<13> kGridKindNames;
extern const Table<13> kGridKindExtensions;
extern const Table<13> kGridKindDescriptions;

extern const Table<9> kNodeLayouts;            // LAYOUT
extern const Table<2> kBooleans;               // NO / YES
extern const Table<5> kGridUnits;              // NODE_COORD_UNIT, INC_UNIT, VALUES_UNIT
extern const Table<4> kNodeCoordinateTypes;    // NODE_COORD_TYPE
extern const Table<5> kValueTypes;             // VALUES_TYPE
extern const Table<5> kInterpolationTypes;     // INTERPOLATION_TYPE

// Text of `code` in `table`; empty when the code is outside the table.
template <size_t N>
std::string_view textOf(const Table<N>& table, int code) {
  return code >= 0 && static_cast<size_t>(code) < N ? table[code] : std::string_view();
}

// First code whose text equals `text` exactly; -1 when none does
// (callers then keep their previous value).
template <size_t N>
int codeOf(const Table<N>& table, std::string_view text) {
  for (size_t k = 0; k < N; ++k) {
    if (table[k] == text) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace lorvi::vocabulary
