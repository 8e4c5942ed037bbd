// The XML header beside a grid file: it completes and corrects the header of
// the grid's own format, and is the only place that sets the interpolation.
#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "text/formatted.h"
#include "text/vocabulary.h"

namespace lorvi {

using namespace grid;

namespace {

constexpr const char* kUndefined = "UNDEFINED";

// The leading number of `text` as formatted input reads it; false when the
// text does not begin with one.
bool leadingReal(const char* text, double& value) {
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
  value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
  return true;
}

// The elements of a GRID_HEADER root, each applied to its field only when
// it is present and holds text.
class HeaderElements {
 public:
  explicit HeaderElements(const TiXmlElement& root) : root_(root) {}

  const char* text(const char* tag) const {
    const TiXmlElement* element = root_.FirstChildElement(tag);
    return element != nullptr ? element->GetText() : nullptr;
  }
  void readText(const char* tag, std::string& field) const {
    if (const char* value = text(tag)) field = value;
  }
  void readInteger(const char* tag, int& field) const {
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
    const int code = value != nullptr ? vocabulary::codeOf(table, value) : -1;
    if (code >= 0) field = code;
  }
  void readYesNo(const char* tag, int& field) const { readName(tag, vocabulary::kBooleans, field); }
  void readYesNo(const char* tag, bool& field) const {
    int flag = field ? 1 : 0;
    readYesNo(tag, flag);
    field = flag != 0;
  }

 private:
  const TiXmlElement& root_;
};

// The reals of a comma-separated list, `count` of them (0 where missing).
std::vector<double> commaSeparatedReals(const std::string& text, int count) {
  std::vector<double> values(static_cast<size_t>(std::clamp(count, 0, kMaxValuesNumber)), 0.0);
  size_t start = 0;
  for (double& value : values) {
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

CGrille::XmlHeader CGrille::applyXmlHeader(const std::string& name, std::string& message) {
  errno = 0;
  const SharedFile file = openSharedFile(pathOf(name), "rb");
  if (file == nullptr) {
    // A header that is not there is no failure (self-describing grids need
    // none); one that the system will not give (too many open files, a read
    // error, no permission) is.
    const int error = errno;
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
  if (std::fgetc(file.get()) == EOF && std::ferror(file.get())) {
    message = unreadable(name, errno != 0 ? errno : EIO);
    return XmlHeader::kUnreadable;
  }
  std::rewind(file.get());
  TiXmlDocument document;
  if (!document.LoadFile(file.get(), TIXML_ENCODING_LEGACY)) {
    if (std::ferror(file.get())) {
      message = unreadable(name, errno != 0 ? errno : EIO);
      return XmlHeader::kUnreadable;
    }
    message = gridText(texts::kFileNotLoaded, {name}) + "\n" + gridText(texts::kCdataHint);
    return XmlHeader::kInvalid;
  }
  const TiXmlElement* root = document.FirstChildElement("GRID_HEADER");
  if (root == nullptr) {
    message = gridText(texts::kTagNotFound) + "\n<GRID_HEADER>";
    return XmlHeader::kInvalid;
  }

  using namespace vocabulary;
  const HeaderElements elements(*root);
  elements.readName("GRID_TYPE", kGridKindNames, GRID_TYPE);
  if (NAME.empty() || NAME == kUndefined) elements.readText("NAME", NAME);
  elements.readText("ORIGIN", ORIGIN);
  elements.readText("CREATED", CREATED);
  elements.readText("VERSION", VERSION);
  elements.readText("KEY", KEY);
  elements.readText("DESC", DESC);
  elements.readName("LAYOUT", kNodeLayouts, LAYOUT);
  elements.readInteger("N_NODES", N_NODES);
  elements.readInteger("N_COLUMNS", N_COLUMNS);
  elements.readInteger("N_LINES", N_LINES);
  elements.readNumberOrUndefined("X_INC", X_INC);
  elements.readNumberOrUndefined("Y_INC", Y_INC);
  elements.readReal("X_MIN", X_MIN);
  elements.readReal("X_MAX", X_MAX);
  elements.readReal("Y_MIN", Y_MIN);
  elements.readReal("Y_MAX", Y_MAX);
  elements.readName("NODE_COORD_TYPE", kNodeCoordinateTypes, NODE_COORD_TYPE);
  elements.readName("INC_UNIT", kGridUnits, INC_UNIT);
  elements.readName("NODE_COORD_UNIT", kGridUnits, NODE_COORD_UNIT);
  elements.readYesNo("NODE_COORD_WRITTEN", NODE_COORD_WRITTEN);
  elements.readYesNo("EAST_TO_WEST", EAST_TO_WEST);
  elements.readYesNo("SEP", SEP);
  if (const char* location = elements.text("VALUES_LOCATION")) {
    VALUES_LOCATION = std::string_view(location) == "PIXEL_CENTER" ? 1 : 0;
  }
  elements.readNumberOrUndefined("VALUES_NUMBER", VALUES_NUMBER);
  elements.readYesNo("CODE_PREC", CODE_PREC);
  elements.readName("VALUES_TYPE", kValueTypes, VALUES_TYPE);
  elements.readReal("VALUE_UNK", VALUE_UNK);
  elements.readYesNo("VALUE_UNK_TO_ZERO", VALUE_UNK_TO_ZERO);
  if (const char* translation = elements.text("TRANSLATION")) {
    TRANSLATION = commaSeparatedReals(translation, VALUES_NUMBER);
  }
  elements.readReal("VALUES_MIN", VALUES_MIN);
  elements.readReal("VALUES_MAX", VALUES_MAX);
  elements.readName("VALUES_UNIT", kGridUnits, VALUES_UNIT);
  elements.readName("INTERPOLATION_TYPE", kInterpolationTypes, INTERPOLATION_TYPE);
  elements.readNumberOrUndefined("INTERPOLATION_ORDER", INTERPOLATION_ORDER);
  elements.readText("CRS_CODE_F", CRS_CODE_F);
  elements.readText("SYSTEM_F", SYSTEM_F);
  elements.readNumberOrUndefined("MAJOR_F", MAJOR_F);
  elements.readNumberOrUndefined("MINOR_F", MINOR_F);
  elements.readNumberOrUndefined("SQ_EXC_F", SQ_EXC_F);
  elements.readText("CRS_CODE_T", CRS_CODE_T);
  elements.readText("SYSTEM_T", SYSTEM_T);
  elements.readNumberOrUndefined("MAJOR_T", MAJOR_T);
  elements.readNumberOrUndefined("MINOR_T", MINOR_T);
  elements.readNumberOrUndefined("SQ_EXC_T", SQ_EXC_T);
  elements.readInteger("NODE_COORD_SYST", NODE_COORD_SYST);
  elements.readInteger("SHIFT_TYPE", SHIFT_TYPE);
  updateValueSize();
  message.clear();
  return XmlHeader::kApplied;
}

std::string CGrille::xmlHeaderText(bool plain) const {
  using namespace vocabulary;
  std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n";
  auto element = [&text](const char* tag, const std::string& value) {
    text += std::string("\t<") + tag + ">" + escaped(value) + "</" + tag + ">\n";
  };
  // Zero reads as "UNDEFINED" in the plain-less form.
  auto orUndefined = [plain](double value, const std::string& written) {
    return !plain && value == 0 ? std::string(kUndefined) : written;
  };
  const char* fixed15 = plain ? "%lf" : "%.15f";
  const char* shortReal = plain ? "%lf" : "%g";
  auto name = [](auto& table, int code) { return std::string(textOf(table, code)); };
  auto yesNo = [](int flag) { return std::string(kBooleans[flag != 0 ? 1 : 0]); };

  element("GRID_TYPE", name(kGridKindNames, GRID_TYPE));
  if (plain) element("NAME", NAME);
  element("ORIGIN", ORIGIN);
  element("CREATED", CREATED);
  element("VERSION", VERSION);
  element("KEY", KEY);
  if (plain) element("DESC", DESC);
  element("LAYOUT", name(kNodeLayouts, LAYOUT));
  element("N_NODES", integerText(N_NODES));
  element("N_COLUMNS", integerText(N_COLUMNS));
  element("N_LINES", integerText(N_LINES));
  element("X_INC", orUndefined(X_INC, formatted(fixed15, X_INC)));
  element("Y_INC", orUndefined(Y_INC, formatted(fixed15, Y_INC)));
  // West-positive files keep their bounds west-positive.
  element("X_MIN", formatted(fixed15, EAST_TO_WEST ? -X_MAX : X_MIN));
  element("X_MAX", formatted(fixed15, EAST_TO_WEST ? -X_MIN : X_MAX));
  element("Y_MIN", formatted(fixed15, Y_MIN));
  element("Y_MAX", formatted(fixed15, Y_MAX));
  element("NODE_COORD_TYPE", name(kNodeCoordinateTypes, NODE_COORD_TYPE));
  element("INC_UNIT", name(kGridUnits, INC_UNIT));
  element("NODE_COORD_UNIT", name(kGridUnits, NODE_COORD_UNIT));
  element("NODE_COORD_WRITTEN", yesNo(NODE_COORD_WRITTEN));
  element("EAST_TO_WEST", yesNo(EAST_TO_WEST));
  element("VALUES_LOCATION", plain ? yesNo(VALUES_LOCATION)
                                   : std::string(VALUES_LOCATION == 1 ? "PIXEL_CENTER" : "NODE"));
  element("SEP", yesNo(SEP));
  element("VALUES_NUMBER", orUndefined(VALUES_NUMBER, integerText(VALUES_NUMBER)));
  element("CODE_PREC", yesNo(CODE_PREC));
  element("VALUES_TYPE", plain ? integerText(VALUES_TYPE) : name(kValueTypes, VALUES_TYPE));
  element("VALUE_UNK", formatted(shortReal, VALUE_UNK));
  element("VALUE_UNK_TO_ZERO", yesNo(VALUE_UNK_TO_ZERO));
  if (plain || VALUES_NUMBER > 0) {
    std::string values;
    for (int k = 0; k < VALUES_NUMBER; ++k) {
      values += (k > 0 ? "," : "") + formatted(shortReal, translationOf(k));
    }
    element("TRANSLATION", values);
  }
  element("VALUES_MIN", formatted(shortReal, VALUES_MIN));
  element("VALUES_MAX", formatted(shortReal, VALUES_MAX));
  element("VALUES_UNIT", name(kGridUnits, VALUES_UNIT));
  element("INTERPOLATION_TYPE",
          plain ? integerText(INTERPOLATION_TYPE) : name(kInterpolationTypes, INTERPOLATION_TYPE));
  element("INTERPOLATION_ORDER",
          orUndefined(INTERPOLATION_ORDER, integerText(INTERPOLATION_ORDER)));
  auto ellipsoid = [&](const char* suffix, const std::string& crs, const std::string& system,
                       double major, double minor, double squaredEccentricity) {
    element(("CRS_CODE_" + std::string(suffix)).c_str(), crs);
    element(("SYSTEM_" + std::string(suffix)).c_str(), system);
    element(("MAJOR_" + std::string(suffix)).c_str(), orUndefined(major, formatted("%.4f", major)));
    element(("MINOR_" + std::string(suffix)).c_str(), orUndefined(minor, formatted("%.4f", minor)));
    element(("SQ_EXC_" + std::string(suffix)).c_str(),
            orUndefined(squaredEccentricity, formatted("%.12f", squaredEccentricity)));
  };
  ellipsoid("F", CRS_CODE_F, SYSTEM_F, MAJOR_F, MINOR_F, SQ_EXC_F);
  ellipsoid("T", CRS_CODE_T, SYSTEM_T, MAJOR_T, MINOR_T, SQ_EXC_T);
  element("NODE_COORD_SYST", integerText(NODE_COORD_SYST));
  element("SHIFT_TYPE", integerText(SHIFT_TYPE));
  text += "</GRID_HEADER>\n";
  return text;
}

namespace {

bool writeWholeFile(const std::string& path, const std::string& content) {
  SharedFile file = openSharedFile(path, "wb");
  if (file == nullptr) return false;
  return std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
         std::fflush(file.get()) == 0;
}

}  // namespace

bool CGrille::writeXmlHeader(std::string& fileName) const {
  if (fileName.empty()) fileName = xmlFileName();
  return writeWholeFile(pathOf(fileName), xmlHeaderText(false));
}

bool CGrille::writeXmlHeaderPlain(const std::string& fileName) const {
  return writeWholeFile(pathOf(fileName), xmlHeaderText(true));
}

}  // namespace lorvi
