// HTML rendering of a usage text as a valid document, declared Windows-1252
// and written in ASCII (accented letters as character references): its
// title line as the title, lines underlined with "=" and "-" as h2 and h3
// headings, each option (its syntax lines and their explanation) as a block
// of its own, code lists (lines holding a tab) as tables, the synopsis and
// the examples as preformatted text. Option names are set in bold and
// placeholders in angle brackets in italics, their brackets kept so that two
// placeholders in a row stay apart.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/documentation.h"
#include "text/formatted.h"
#include "text/windows1252.h"

namespace lorvi {

namespace {

using Lines = std::vector<std::string_view>;

constexpr std::string_view kTitleMark = "***";
constexpr std::string_view kDefaultTitle = "Lorvi";
// The synopsis continues on lines indented by this.
constexpr std::string_view kSynopsisIndent = "        ";
// Characters that end a bold option name.
constexpr std::string_view kOptionEnds = " \t)].,";

constexpr const char* kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"fr\">\n"
    "<head>\n"
    "<meta charset=\"windows-1252\">\n"
    "<title>%TITLE%</title>\n"
    "<style>\n"
    "body { font-family: \"Times New Roman\", serif; max-width: 50em; margin: 1em auto;"
    " padding: 0 1em; }\n"
    "div.option { margin: 1.2em 0; }\n"
    "p.syntax { font-family: monospace; margin-bottom: 0.3em; }\n"
    "p.syntax + p { margin-top: 0; }\n"
    "pre { background: #f3f3f3; padding: 0.4em 0.6em; white-space: pre-wrap; }\n"
    "table { border-collapse: collapse; margin: 0.3em 0 0.8em 2em; }\n"
    "td { padding: 0 1.5em 0 0; vertical-align: top; }\n"
    "td:first-child { white-space: nowrap; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n";
constexpr const char* kTail = "</body>\n</html>\n";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool holdsTab(std::string_view line) { return line.find('\t') != std::string_view::npos; }

// The level of the heading that `underline` marks under a line: 2 for "===",
// 3 for "---", 0 when it is no underline.
int headingLevel(std::string_view underline) {
  if (underline.size() < 3) return 0;
  for (const auto& [mark, level] : {std::pair<char, int>{'=', 2}, {'-', 3}}) {
    if (underline.find_first_not_of(mark) == std::string_view::npos) return level;
  }
  return 0;
}

// "*** Paramètres de Lorvi ***": the text between the marks.
bool isTitle(std::string_view line) {
  return line.size() > 2 * kTitleMark.size() && startsWith(line, kTitleMark) &&
         line.substr(line.size() - kTitleMark.size()) == kTitleMark;
}

std::string_view titleText(std::string_view line) {
  line = line.substr(kTitleMark.size(), line.size() - 2 * kTitleMark.size());
  const size_t first = line.find_first_not_of(' ');
  const size_t last = line.find_last_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first, last - first + 1);
}

// The first line of an option's syntax: "-name ..." or "[ -name ...".
bool isOptionSyntax(std::string_view line) {
  if (startsWith(line, "[ -")) line.remove_prefix(2);
  return line.size() >= 2 && line[0] == '-' && isLetter(line[1]);
}

// A command or a result of the examples.
bool isExample(std::string_view line) { return startsWith(line, ">"); }

// A label such as "Résultat :" that ends an example's command lines.
bool isLabel(std::string_view line) {
  return !isExample(line) && line.size() >= 2 && line.substr(line.size() - 2) == " :";
}

// Brackets opened and not closed in `line`, added to `depth`.
int bracketDepth(std::string_view line, int depth) {
  for (char c : line) {
    if (c == '[' || c == '<') ++depth;
    if ((c == ']' || c == '>') && depth > 0) --depth;
  }
  return depth;
}

// A byte beyond ASCII as a character reference: the document reads the
// same whatever encoding a reader assumes.
std::string characterReference(unsigned char byte) {
  return "&#" + std::to_string(windows1252CodePoint(byte)) + ";";
}

void appendEscaped(std::string& html, char c) {
  if (static_cast<unsigned char>(c) >= 0x80) {
    html += characterReference(static_cast<unsigned char>(c));
    return;
  }
  switch (c) {
    case '&': html += "&amp;"; break;
    case '<': html += "&lt;"; break;
    case '>': html += "&gt;"; break;
    case '"': html += "&quot;"; break;
    case '\r': break;
    default: html += c;
  }
}

std::string escaped(std::string_view text) {
  std::string html;
  for (char c : text) appendEscaped(html, c);
  return html;
}

// Running text: option names ("-" after a blank or a bracket, then a
// letter) in bold, words in angle brackets in italics without their
// brackets; every italic opened is closed by the end of the text.
std::string inlineText(std::string_view text) {
  std::string html;
  bool italic = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const bool afterBreak = k == 0 || std::string_view(" \n([").find(text[k - 1]) !=
                                          std::string_view::npos;
    if (c == '-' && afterBreak && k + 1 < text.size() && isLetter(text[k + 1])) {
      size_t end = text.find_first_of(std::string(kOptionEnds) + "\n", k);
      if (end == std::string_view::npos) end = text.size();
      html += "<b>" + escaped(text.substr(k, end - k)) + "</b>";
      k = end - 1;
    } else if (c == '<' && !italic) {
      html += "&lt;<i>";
      italic = true;
    } else if (c == '>' && italic) {
      html += "</i>&gt;";
      italic = false;
    } else {
      appendEscaped(html, c);
    }
  }
  if (italic) html += "</i>&gt;";
  return html;
}

std::string joined(const Lines& lines, size_t from, size_t to) {
  std::string text;
  for (size_t k = from; k < to; ++k) {
    if (k > from) text += '\n';
    text += lines[k];
  }
  return text;
}

class HtmlRenderer {
 public:
  explicit HtmlRenderer(std::string_view source) {
    size_t start = 0;
    while (start < source.size()) {
      size_t end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      std::string_view line = source.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      start = end + 1;
    }
  }

  std::string render() {
    std::string_view title = kDefaultTitle;
    for (std::string_view line : lines_) {
      if (isTitle(line) && !titleText(line).empty()) {
        title = titleText(line);
        break;
      }
    }
    std::string html = kHead;
    html.replace(html.find("%TITLE%"), 7, escaped(title));
    body_.swap(html);
    size_t k = 0;
    while (k < lines_.size()) k = isBlankLine(lines_[k]) ? k + 1 : renderElement(k);
    body_ += kTail;
    return std::move(body_);
  }

 private:
  // Renders the element that starts at line `k`; the line after it.
  size_t renderElement(size_t k) {
    const std::string_view line = lines_[k];
    if (isTitle(line)) {
      body_ += "<h1>" + escaped(titleText(line)) + "</h1>\n";
      return k + 1;
    }
    if (const int level = k + 1 < lines_.size() ? headingLevel(lines_[k + 1]) : 0) {
      body_ += formatted("<h%d>", level) + escaped(line) + formatted("</h%d>\n", level);
      return k + 2;
    }
    if (holdsTab(line)) return renderTable(k);
    if (isExample(line)) return renderExample(k);
    if (k + 1 < lines_.size() && startsWith(lines_[k + 1], kSynopsisIndent)) {
      return renderSynopsis(k);
    }
    if (isOptionSyntax(line)) return renderOption(k);
    return renderParagraph(k);
  }

  size_t renderTable(size_t k) {
    body_ += "<table>\n";
    for (; k < lines_.size() && holdsTab(lines_[k]); ++k) {
      body_ += "<tr>";
      std::string_view rest = lines_[k].substr(lines_[k].find('\t') + 1);
      while (true) {
        const size_t tab = rest.find('\t');
        // Blanks that align a column of the text are no part of the cell.
        std::string_view cell = rest.substr(0, tab);
        while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
        body_ += "<td>" + escaped(cell) + "</td>";
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
      }
      body_ += "</tr>\n";
    }
    body_ += "</table>\n";
    return k;
  }

  // A command (up to the next label) or a result, as typed.
  size_t renderExample(size_t k) {
    const size_t from = k;
    for (++k; k < lines_.size() && !isBlankLine(lines_[k]) && !isLabel(lines_[k]) &&
              !isExample(lines_[k]);
         ++k) {
    }
    body_ += "<pre>" + escaped(joined(lines_, from, k)) + "</pre>\n";
    return k;
  }

  size_t renderSynopsis(size_t k) {
    const size_t from = k;
    for (++k; k < lines_.size() && startsWith(lines_[k], kSynopsisIndent); ++k) {
    }
    body_ += "<pre>" + escaped(joined(lines_, from, k)) + "</pre>\n";
    return k;
  }

  // The syntax lines of one or more options that share an explanation,
  // then that explanation, up to the next option or the end of the block.
  size_t renderOption(size_t k) {
    const size_t from = k;
    int depth = 0;
    while (k < lines_.size() && (k == from || depth > 0 || isOptionSyntax(lines_[k]))) {
      depth = bracketDepth(lines_[k], depth);
      ++k;
    }
    std::string syntax;
    for (char c : inlineText(joined(lines_, from, k))) {
      syntax += c == '\n' ? std::string("<br>\n") : std::string(1, c);
    }
    body_ += "<div class=\"option\">\n<p class=\"syntax\">" + syntax + "</p>\n";
    const size_t text = k;
    while (k < lines_.size() && !isBlankLine(lines_[k]) && !isOptionSyntax(lines_[k]) &&
           !holdsTab(lines_[k]) && !isExample(lines_[k])) {
      ++k;
    }
    if (k > text) body_ += "<p>" + inlineText(joined(lines_, text, k)) + "</p>\n";
    body_ += "</div>\n";
    return k;
  }

  size_t renderParagraph(size_t k) {
    const size_t from = k;
    for (++k; k < lines_.size() && !isBlankLine(lines_[k]) && !isOptionSyntax(lines_[k]) &&
              !holdsTab(lines_[k]) && !isExample(lines_[k]) && !isTitle(lines_[k]) &&
              !(k + 1 < lines_.size() && headingLevel(lines_[k + 1]) != 0);
         ++k) {
    }
    body_ += "<p>" + inlineText(joined(lines_, from, k)) + "</p>\n";
    return k;
  }

  Lines lines_;
  std::string body_;
};

}  // namespace

bool writeHtml(const std::string& source, const std::string& destination) {
  std::string text;
  return readTextFile(source, text) && writeTextFile(destination, HtmlRenderer(text).render());
}

}  // namespace lorvi
