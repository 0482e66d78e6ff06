#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::map {

// One node of a parsed HTML document: an element (lower-case name,
// attributes, children), a text node (entities decoded) or a comment.
struct HtmlNode {
  enum class Kind { element, text, comment };

  Kind kind = Kind::element;
  std::string name{};  // elements only
  std::vector<std::pair<std::string, std::string>> attributes{};
  std::string text{};  // text and comments
  std::vector<HtmlNode> children{};

  bool isElement() const { return kind == Kind::element; }
  // The value of an attribute (lower-case name); empty when missing.
  std::string attribute(std::string_view attributeName) const;
  bool hasClass(std::string_view className) const;
  // The text of every text node below, in document order.
  std::string textContent() const;
};

// HTML that cannot be read: nesting deeper than kMaxHtmlDepth, or text that
// is not UTF-8 (a binary file read as a document).
class HtmlParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kMaxHtmlDepth = 200;

// Parses the HTML the application ships, leniently as browsers do: names in
// any case, unquoted attributes, void elements (br, hr, img, meta, ...),
// raw-text elements (script, style, title), the implied end of p, li, td, th
// and tr, and stray end tags ignored. The result is the document node (an
// element with an empty name). Throws HtmlParseError as above.
HtmlNode parseHtml(std::string_view text);

// The first element in document order below `root` with that name / whose
// class list holds `className`; null when none.
const HtmlNode* firstHtmlElement(const HtmlNode& root, std::string_view elementName);
const HtmlNode* firstHtmlElementWithClass(const HtmlNode& root, std::string_view className);

}  // namespace orvane::map
