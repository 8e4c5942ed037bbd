// The XML header beside a grid file: it completes and corrects the header of
// the grid's own format, and is the only place that sets the interpolation.
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid/format_keywords.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "text/formatted.h"
#include "text/vocabulary.h"

namespace lorvi {

using namespace grid;
using namespace grid::keywords::xml;

namespace {

// The leading number of `text` as formatted input reads it; false when the
// text does not begin with one.
bool leadingReal(const char* text, double& value) {
  // strtod leaves `end` at the start when nothing converts, which is how "abc" is told from "0".
  // Text after the number is ignored, so "12.5 m" gives 12.5, and `value` is untouched on failure.
  char* end = nullptr;
  const double read = std::strtod(text, &end);
  if (end == text) return false;
  value = read;
  return true;
}

bool leadingInteger(const char* text, int& value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text) return false;
  // A `long` may be wider than an int, so the result is held at the int limits instead of
  // wrapping: 3000000000 becomes 2147483647. A real such as "4.7" stops at the point and gives 4.
  value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
  return true;
}

// The elements of a GRID_HEADER root, each applied to its field only when
// it is present and holds text.
class HeaderElements {
 public:
  // Only a reference is kept, so the document that owns the root must outlive this object.
  explicit HeaderElements(const TiXmlElement& root) : root_(root) {}

  // The first child with the tag counts; later duplicates are not looked at. Null stands both for
  // a missing element and for one without text, and the readers below take null as "leave the
  // field alone".
  const char* text(const char* tag) const {
    const TiXmlElement* element = root_.FirstChildElement(tag);
    return element != nullptr ? element->GetText() : nullptr;
  }
  void readText(const char* tag, std::string& field) const {
    if (const char* value = text(tag)) field = value;
  }
  void readInteger(const char* tag, int& field) const {
    // The result is ignored on purpose of the rule above: text that does not start with a number
    // leaves the field as the grid's own header set it.
    if (const char* value = text(tag)) leadingInteger(value, field);
  }
  void readReal(const char* tag, double& field) const {
    if (const char* value = text(tag)) leadingReal(value, field);
  }
  // "UNDEFINED" reads as 0.
  template <class Number>
  void readNumberOrUndefined(const char* tag, Number& field) const {
    const char* value = text(tag);
    if (value == nullptr) return;
    // The word has to match in full; any other text goes on to the numeric conversion, which may
    // leave the field unchanged.
    if (std::string_view(value) == kUndefined) {
      field = 0;
    } else if constexpr (std::is_same_v<Number, int>) {
      leadingInteger(value, field);
    } else {
      leadingReal(value, field);
    }
  }
  // A name of `table`; the field is left as it was when no name matches.
  template <size_t N>
  void readName(const char* tag, const vocabulary::Table<N>& table, int& field) const {
    const char* value = text(tag);
    // A missing element takes the same -1 path as an unknown name, so one test covers both.
    const int code = value != nullptr ? vocabulary::codeOf(table, value) : -1;
    if (code >= 0) field = code;
  }
  void readYesNo(const char* tag, int& field) const { readName(tag, vocabulary::kBooleans, field); }
  void readYesNo(const char* tag, bool& field) const {
    // The flag starts from the current value, so a missing or unknown word writes back what was
    // there.
    int flag = field ? 1 : 0;
    readYesNo(tag, flag);
    field = flag != 0;
  }

 private:
  const TiXmlElement& root_;
};

// The reals of a comma-separated list, `count` of them (0 where missing).
std::vector<double> commaSeparatedReals(const std::string& text, int count) {
  // The count comes from the header itself, so it is held between 0 and kMaxValuesNumber before it
  // sizes the vector; a negative count gives an empty list.
  std::vector<double> values(static_cast<size_t>(std::clamp(count, 0, kMaxValuesNumber)), 0.0);
  size_t start = 0;
  for (double& value : values) {
    // The last piece sets `start` to one past the size, where substr would throw, so the loop must
    // stop here. With a count of 4, "1.5,,3" gives 1.5, 0, 3, 0: the empty piece does not convert
    // and the fourth value is never reached.
    if (start > text.size()) break;
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    leadingReal(text.substr(start, comma - start).c_str(), value);
    start = comma + 1;
  }
  return values;
}

// Characters that XML reserves, written as entities.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Each source character is looked at once, so the "&" of an entity just written is not escaped
    // again: "a<b" gives "a&lt;b". Quotes can stay, because the result is used as element content
    // and not inside an attribute.
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string integerText(int value) { return std::to_string(value); }

}  // namespace

// The outcome is told by the message alone: empty when the header was applied, otherwise the
// reason it was not. An empty name selects the grid's default header name.
std::string CGrille::readXmlHeader(const std::string& fileName) {
  std::string message;
  applyXmlHeader(fileName.empty() ? xmlFileName() : fileName, message);
  return message;
}

namespace {

// The message of a file that is there but cannot be read, with the
// system's reason.
std::string unreadable(const std::string& name, int error) {
  return gridText(texts::kCannotReadFile, {name, std::strerror(error)});
}

}  // namespace

// Works in two stages: open, probe and parse the file, then copy its elements into the fields. No
// field is touched before the root element has been found, so any result other than kApplied
// leaves the grid as it was. Callers that must tell an absent header from a broken one need this
// result rather than the message.
CGrille::XmlHeader CGrille::applyXmlHeader(const std::string& name, std::string& message) {
  // Cleared so that an error left by an earlier call is not taken for the reason this open failed.
  errno = 0;
  const SharedFile file = openSharedFile(pathOf(name), "rb");
  if (file == nullptr) {
    // A header that is not there is no failure (self-describing grids need
    // none); one that the system will not give (too many open files, a read
    // error, no permission) is.
    const int error = errno;
    // ENOTDIR means that a folder in the path is not a folder, so the file cannot exist either. An
    // open that fails without setting errno also counts as absent.
    if (error != ENOENT && error != ENOTDIR && error != 0) {
      message = unreadable(name, error);
      return XmlHeader::kUnreadable;
    }
    message = gridText(texts::kFileNotFound, {name});
    return XmlHeader::kAbsent;
  }
  // A first byte that cannot be read (a directory, a read error) says that
  // the header is there but unreadable, before the parser takes the file for
  // an empty document.
  errno = 0;
  // An empty file gives EOF without the error mark, so it passes here and is left to the parser.
  if (std::fgetc(file.get()) == EOF && std::ferror(file.get())) {
    message = unreadable(name, errno != 0 ? errno : EIO);
    return XmlHeader::kUnreadable;
  }
  // Gives back the probed byte and clears the stream's end and error marks, so that the ferror
  // test after loading speaks of the load alone.
  std::rewind(file.get());
  TiXmlDocument document;
  if (!document.LoadFile(file.get(), TIXML_ENCODING_LEGACY)) {
    // Separates a read that broke off from text that was read but is not valid XML; EIO stands in
    // when the system gave no reason.
    if (std::ferror(file.get())) {
      message = unreadable(name, errno != 0 ? errno : EIO);
      return XmlHeader::kUnreadable;
    }
    message = gridText(texts::kFileNotLoaded, {name}) + "\n" + gridText(texts::kCdataHint);
    return XmlHeader::kInvalid;
  }
  const TiXmlElement* root = document.FirstChildElement(kRoot);
  if (root == nullptr) {
    message = gridText(texts::kTagNotFound) + "\n<" + kRoot + ">";
    return XmlHeader::kInvalid;
  }

  using namespace vocabulary;
  const HeaderElements elements(*root);
  elements.readName(kGridType, kGridKindNames, GRID_TYPE);
  // Unlike the texts after it, a name already set by the grid's own format wins over the one in
  // the XML.
  if (NAME.empty() || NAME == kUndefined) elements.readText(kName, NAME);
  elements.readText(kOrigin, ORIGIN);
  elements.readText(kCreated, CREATED);
  elements.readText(kVersion, VERSION);
  elements.readText(kKey, KEY);
  elements.readText(kDescription, DESC);
  elements.readName(kLayout, kNodeLayouts, LAYOUT);
  elements.readInteger(kNodes, N_NODES);
  elements.readInteger(kColumns, N_COLUMNS);
  elements.readInteger(kLines, N_LINES);
  elements.readNumberOrUndefined(kXStep, X_INC);
  elements.readNumberOrUndefined(kYStep, Y_INC);
  elements.readReal(kXMin, X_MIN);
  elements.readReal(kXMax, X_MAX);
  elements.readReal(kYMin, Y_MIN);
  elements.readReal(kYMax, Y_MAX);
  elements.readName(kNodeCoordinateType, kNodeCoordinateTypes, NODE_COORD_TYPE);
  elements.readName(kStepUnit, kGridUnits, INC_UNIT);
  elements.readName(kNodeCoordinateUnit, kGridUnits, NODE_COORD_UNIT);
  elements.readYesNo(kNodeCoordinatesWritten, NODE_COORD_WRITTEN);
  elements.readYesNo(kEastToWest, EAST_TO_WEST);
  elements.readYesNo(kSeparator, SEP);
  // Once present, this element settles the field: text other than kPixelCentre gives 0, whereas
  // readName would keep the old value.
  if (const char* location = elements.text(kValuesLocation)) {
    VALUES_LOCATION = location == kPixelCentre ? 1 : 0;
  }
  // Has to be read before the translations below, whose list takes its length from this count.
  elements.readNumberOrUndefined(kValuesNumber, VALUES_NUMBER);
  elements.readYesNo(kPrecisionCodes, CODE_PREC);
  elements.readName(kValuesType, kValueTypes, VALUES_TYPE);
  elements.readReal(kUnknownValue, VALUE_UNK);
  elements.readYesNo(kUnknownValueToZero, VALUE_UNK_TO_ZERO);
  if (const char* translation = elements.text(kTranslation)) {
    // The list is replaced as a whole, not merged: with three values, "10,20" gives 10, 20, 0
    // whatever was there before. Without the element the earlier translations stay, even if the
    // count has changed.
    TRANSLATION = commaSeparatedReals(translation, VALUES_NUMBER);
  }
  elements.readReal(kValuesMin, VALUES_MIN);
  elements.readReal(kValuesMax, VALUES_MAX);
  elements.readName(kValuesUnit, kGridUnits, VALUES_UNIT);
  elements.readName(kInterpolationType, kInterpolationTypes, INTERPOLATION_TYPE);
  elements.readNumberOrUndefined(kInterpolationOrder, INTERPOLATION_ORDER);
  elements.readText(kFromSystem.crsCode, CRS_CODE_F);
  elements.readText(kFromSystem.system, SYSTEM_F);
  elements.readNumberOrUndefined(kFromSystem.major, MAJOR_F);
  elements.readNumberOrUndefined(kFromSystem.minor, MINOR_F);
  elements.readNumberOrUndefined(kFromSystem.squaredEccentricity, SQ_EXC_F);
  elements.readText(kToSystem.crsCode, CRS_CODE_T);
  elements.readText(kToSystem.system, SYSTEM_T);
  elements.readNumberOrUndefined(kToSystem.major, MAJOR_T);
  elements.readNumberOrUndefined(kToSystem.minor, MINOR_T);
  elements.readNumberOrUndefined(kToSystem.squaredEccentricity, SQ_EXC_T);
  elements.readInteger(kNodeCoordinateSystem, NODE_COORD_SYST);
  elements.readInteger(kShiftType, SHIFT_TYPE);
  // Comes after the last element, so that it works on the final fields and not on a mix of old and
  // new ones.
  updateValueSize();
  message.clear();
  return XmlHeader::kApplied;
}

// Builds both written forms in one pass, so that their elements keep the same order. The plain
// form adds the name and description, writes zeros as numbers and gives some codes as integers;
// the other form uses names and "UNDEFINED".
std::string CGrille::xmlHeaderText(bool plain) const {
  using namespace vocabulary;
  std::string text = std::string(kDeclaration) + "\n<" + kRoot + ">\n";
  // Escaping happens here, so values are passed in raw; escaping one beforehand would turn "&"
  // into "&amp;amp;".
  auto element = [&text](const char* tag, const std::string& value) {
    text += std::string("\t<") + tag + ">" + escaped(value) + "</" + tag + ">\n";
  };
  // Zero reads as "UNDEFINED" in the plain-less form.
  auto orUndefined = [plain](double value, const std::string& written) {
    // readNumberOrUndefined turns the word back into 0, so a zero survives writing and reading.
    // The caller formats the number in any case, and it is dropped when the word is used.
    return !plain && value == 0 ? std::string(kUndefined) : written;
  };
  // A step of 1/60 keeps 15 decimals as 0.016666666666667, where "%lf" would leave 0.016667; over
  // many columns that difference would move the nodes.
  const char* fixed15 = plain ? "%lf" : "%.15f";
  // "%g" keeps six significant digits and drops trailing zeros: -9999 is written as "-9999",
  // against "-9999.000000" in the plain form.
  const char* shortReal = plain ? "%lf" : "%g";
  auto name = [](auto& table, int code) { return std::string(textOf(table, code)); };
  // Folds each nonzero flag to 1, so that a flag of 2 cannot index past the two words.
  auto yesNo = [](int flag) { return std::string(kBooleans[flag != 0 ? 1 : 0]); };

  element(kGridType, name(kGridKindNames, GRID_TYPE));
  if (plain) element(kName, NAME);
  element(kOrigin, ORIGIN);
  element(kCreated, CREATED);
  element(kVersion, VERSION);
  element(kKey, KEY);
  if (plain) element(kDescription, DESC);
  element(kLayout, name(kNodeLayouts, LAYOUT));
  element(kNodes, integerText(N_NODES));
  element(kColumns, integerText(N_COLUMNS));
  element(kLines, integerText(N_LINES));
  element(kXStep, orUndefined(X_INC, formatted(fixed15, X_INC)));
  element(kYStep, orUndefined(Y_INC, formatted(fixed15, Y_INC)));
  // West-positive files keep their bounds west-positive.
  element(kXMin, formatted(fixed15, EAST_TO_WEST ? -X_MAX : X_MIN));
  // Negating also swaps the bounds, which keeps the minimum below the maximum: -10 to 5 in the
  // fields is written as -5 to 10.
  element(kXMax, formatted(fixed15, EAST_TO_WEST ? -X_MIN : X_MAX));
  element(kYMin, formatted(fixed15, Y_MIN));
  element(kYMax, formatted(fixed15, Y_MAX));
  element(kNodeCoordinateType, name(kNodeCoordinateTypes, NODE_COORD_TYPE));
  element(kStepUnit, name(kGridUnits, INC_UNIT));
  element(kNodeCoordinateUnit, name(kGridUnits, NODE_COORD_UNIT));
  element(kNodeCoordinatesWritten, yesNo(NODE_COORD_WRITTEN));
  element(kEastToWest, yesNo(EAST_TO_WEST));
  element(kValuesLocation, plain ? yesNo(VALUES_LOCATION)
                                   : std::string(VALUES_LOCATION == 1 ? kPixelCentre : kNode));
  element(kSeparator, yesNo(SEP));
  element(kValuesNumber, orUndefined(VALUES_NUMBER, integerText(VALUES_NUMBER)));
  element(kPrecisionCodes, yesNo(CODE_PREC));
  element(kValuesType, plain ? integerText(VALUES_TYPE) : name(kValueTypes, VALUES_TYPE));
  element(kUnknownValue, formatted(shortReal, VALUE_UNK));
  element(kUnknownValueToZero, yesNo(VALUE_UNK_TO_ZERO));
  // With no values the named form leaves the element out, while the plain form writes it empty;
  // HeaderElements treats the two alike, since neither holds text.
  if (plain || VALUES_NUMBER > 0) {
    std::string values;
    for (int k = 0; k < VALUES_NUMBER; ++k) {
      // The comma goes before each value but the first, the layout that commaSeparatedReals
      // splits: 0.5, 0 and 2 give "0.5,0,2" with "%g".
      values += (k > 0 ? "," : "") + formatted(shortReal, translationOf(k));
    }
    element(kTranslation, values);
  }
  element(kValuesMin, formatted(shortReal, VALUES_MIN));
  element(kValuesMax, formatted(shortReal, VALUES_MAX));
  element(kValuesUnit, name(kGridUnits, VALUES_UNIT));
  element(kInterpolationType,
          plain ? integerText(INTERPOLATION_TYPE) : name(kInterpolationTypes, INTERPOLATION_TYPE));
  element(kInterpolationOrder,
          orUndefined(INTERPOLATION_ORDER, integerText(INTERPOLATION_ORDER)));
  // Serves the source and the target system with the same five elements, the tag set alone telling
  // them apart. Axes keep four decimals, so 6378137 is written as "6378137.0000".
  auto ellipsoid = [&](const SystemTags& tags, const std::string& crs, const std::string& system,
                       double major, double minor, double squaredEccentricity) {
    element(tags.crsCode, crs);
    element(tags.system, system);
    element(tags.major, orUndefined(major, formatted("%.4f", major)));
    element(tags.minor, orUndefined(minor, formatted("%.4f", minor)));
    element(tags.squaredEccentricity,
            orUndefined(squaredEccentricity, formatted("%.12f", squaredEccentricity)));
  };
  ellipsoid(kFromSystem, CRS_CODE_F, SYSTEM_F, MAJOR_F, MINOR_F, SQ_EXC_F);
  ellipsoid(kToSystem, CRS_CODE_T, SYSTEM_T, MAJOR_T, MINOR_T, SQ_EXC_T);
  element(kNodeCoordinateSystem, integerText(NODE_COORD_SYST));
  element(kShiftType, integerText(SHIFT_TYPE));
  text += std::string("</") + kRoot + ">\n";
  return text;
}

namespace {

bool writeWholeFile(const std::string& path, const std::string& content) {
  SharedFile file = openSharedFile(path, "wb");
  if (file == nullptr) return false;
  // fwrite may only fill the buffer, so a full disk can show up first at the flush; without it,
  // success could be reported for bytes that never left the program.
  return std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
         std::fflush(file.get()) == 0;
}

}  // namespace

bool CGrille::writeXmlHeader(std::string& fileName) const {
  // The name is handed back through the parameter, so a caller that passed an empty one learns
  // which file was meant, even when the write fails.
  if (fileName.empty()) fileName = xmlFileName();
  return writeWholeFile(pathOf(fileName), xmlHeaderText(false));
}

// Takes the name as given: there is no fallback to the default header name here.
bool CGrille::writeXmlHeaderPlain(const std::string& fileName) const {
  return writeWholeFile(pathOf(fileName), xmlHeaderText(true));
}

}  // namespace lorvi
