// HTML rendering of a usage text: option names in bold, words in angle
// brackets in italics, code lists (lines holding a tab) as paragraphs of
// their own, and empty lines as paragraph breaks.
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/documentation.h"
#include "text/formatted.h"

namespace lorvi {

namespace {

constexpr const char* kFontFace = "Times New Roman";
constexpr int kFontSize = 3;
constexpr const char* kAlignment = "LEFT";

// Characters that end a bold option name (a line break ends it too).
constexpr std::string_view kBoldEnds = " \t)].,\n";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string paragraphOpening() {
  return formatted("<FONT FACE=\"%s\" SIZE=%d> <P ALIGN=\"%s\">\n", kFontFace, kFontSize,
                   kAlignment);
}

class HtmlRenderer {
 public:
  explicit HtmlRenderer(std::string_view source) : source_(source) {}

  std::string render() {
    html_ = "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>\n" + paragraphOpening();
    while (next_ < source_.size()) convert(source_[next_++]);
    if (!line_.empty()) endLine();
    html_ += "\n</P>\n</BODY></HTML>\n";
    return std::move(html_);
  }

 private:
  void convert(char c) {
    if (!isBlank(c)) blanksOnly_ = false;
    if (c == '\n') {
      line_ += c;
      endLine();
    } else if (tabSeen_) {
      line_ += c;
    } else if (c == '\t') {
      tabSeen_ = true;
      line_ += c;
    } else if (c == '-') {
      convertHyphen();
    } else if (c == '<') {
      line_ += "<i>";
      italicOpen_ = true;
    } else if (c == '>' && italicOpen_) {
      line_ += "</i>";
      italicOpen_ = false;
    } else {
      line_ += c;
    }
  }

  // A hyphen before a digit is a minus sign; otherwise it starts an option
  // name (or a hyphenated word), set in bold up to its end.
  void convertHyphen() {
    if (next_ < source_.size() && isDigit(source_[next_])) {
      line_ += '-';
      line_ += source_[next_++];
      return;
    }
    line_ += "<b>-";
    if (next_ < source_.size()) line_ += source_[next_++];
    while (next_ < source_.size() && kBoldEnds.find(source_[next_]) == std::string_view::npos) {
      line_ += source_[next_++];
    }
    line_ += "</b>";
    // A line break that ends the name stays in the text without ending the
    // line; any other ending character is converted as usual.
    if (next_ < source_.size() && source_[next_] == '\n') line_ += source_[next_++];
  }

  void endLine() {
    if (tabSeen_) {
      html_ += formatted(
          "<FONT FACE=\"%s\" SIZE=%d > <P ALIGN=\"%s\" "
          "style='margin:0cm;margin-bottom:.0001pt'>%s</P>\n",
          kFontFace, kFontSize, kAlignment, line_.c_str());
    } else if (blanksOnly_) {
      html_ += "</P>\n" + line_ + "\n" + paragraphOpening();
    } else {
      html_ += line_;
    }
    line_.clear();
    tabSeen_ = false;
    blanksOnly_ = true;
  }

  std::string_view source_;
  size_t next_ = 0;
  std::string html_;
  std::string line_;  // the current line, converted
  bool tabSeen_ = false;
  bool blanksOnly_ = true;
  bool italicOpen_ = false;  // an angle bracket is open, possibly since an earlier line
};

}  // namespace

void writeHtml(const std::string& source, const std::string& destination) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    reportFileNotOpened(source);
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  if (!out) {
    reportFileNotOpened(destination);
    return;
  }
  out << HtmlRenderer(text).render();
}

}  // namespace lorvi
