/*
 * Parses UTF-8 HTML into a tree of HtmlNode values and searches it. parseHtml() checks the
 * encoding and runs a Parser, which goes through the text with position_ as its cursor and open_
 * as the stack of open elements, adding each node to the innermost one. Broken mark-up is
 * tolerated: unclosed elements end with the text and stray end tags are ignored. Invalid UTF-8 and
 * too deep nesting throw instead. The finders return pointers into the given tree, which must
 * outlive them and stay unchanged.
 */
#include "map/legal/core/html_document.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "base/unicode_text.h"

namespace orvane::map {
namespace {

// These have no content and no end tag; startTag() adds them without opening them, so what follows
// becomes a sibling.
constexpr std::array kVoidElements = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                      "link", "meta", "source", "track", "wbr"};
constexpr std::array kRawTextElements = {"script", "style", "title", "textarea"};
// Elements whose start ends an open paragraph.
constexpr std::array kClosesParagraph = {"address", "article", "aside", "blockquote", "div", "dl", "fieldset",
                                         "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
                                         "hr", "main", "nav", "ol", "p", "pre", "section", "table", "ul"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<const char*, N>& names) {
  return std::any_of(names.begin(), names.end(), [&](const char* entry) { return name == entry; });
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which UTF-8
// bytes can have where char is signed.
std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
  return result;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Writes one code point as one to four UTF-8 bytes. U+2013 takes the three-byte branch: 0xE0 | 2,
// 0x80 | 0 and 0x80 | 0x13 give E2 80 93.
void appendUtf8(std::string& out, char32_t code) {
  // Zero, surrogates and values above the Unicode range become the replacement character, so a
  // numeric reference cannot put invalid UTF-8 into the tree.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character of a named entity the documents may use; none for others.
std::optional<char32_t> namedEntity(std::string_view name) {
  static constexpr std::pair<const char*, char32_t> kNames[] = {
      {"amp", U'&'},       {"lt", U'<'},        {"gt", U'>'},        {"quot", U'"'},      {"apos", U'\''},
      {"nbsp", 0xA0},      {"copy", 0xA9},      {"reg", 0xAE},       {"middot", 0xB7},    {"ndash", 0x2013},
      {"mdash", 0x2014},   {"lsquo", 0x2018},   {"rsquo", 0x2019},   {"ldquo", 0x201C},   {"rdquo", 0x201D},
      {"hellip", 0x2026},  {"bull", 0x2022},    {"trade", 0x2122},   {"rarr", 0x2192},    {"larr", 0x2190},
  };
  for (const auto& [entity, code] : kNames) {
    if (name == entity) return code;
  }
  return std::nullopt;
}

// Text with its character references decoded; an unknown or broken one stays as written.
std::string decodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t semicolon = text.find(';', i + 1);
    // Without a semicolon at most 32 bytes on, the ampersand is ordinary text.
    if (semicolon == std::string_view::npos || semicolon - i > 32) {
      out += '&';
      continue;
    }
    const std::string_view name = text.substr(i + 1, semicolon - i - 1);
    std::optional<char32_t> code;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t value = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      // The number must use up all the digits: "&#65;" and "&#x41;" both give "A", while "&#6x;"
      // or a value that overflows 32 bits stays as written.
      if (!digits.empty() && error == std::errc{} && end == digits.data() + digits.size()) code = value;
    } else {
      code = namedEntity(name);
    }
    if (!code) {
      // Only the ampersand is copied and the scan goes on right after it, so a valid reference
      // further on is still decoded: "&x&amp;" becomes "&x&".
      out += '&';
      continue;
    }
    appendUtf8(out, *code);
    i = semicolon;
  }
  return out;
}

// Used for one run: run() moves document_ out. open_ holds a pointer to this object's own
// document_, so a parser must not be copied or moved, and the text behind text_ must outlive it.
// The document stays at index 0 of open_, because the loops that close elements stop at index 1.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) { open_.push_back(&document_); }

  HtmlNode run() {
    while (position_ < text_.size()) {
      if (text_[position_] == '<') {
        if (startsWith("<!--")) {
          comment();
        } else if (startsWith("</")) {
          endTag();
        } else if (startsWith("<!") || startsWith("<?")) {
          skipPast(">");  // doctype, processing instruction
        } else if (position_ + 1 < text_.size() && std::isalpha(static_cast<unsigned char>(text_[position_ + 1]))) {
          startTag();
        } else {
          // A '<' that starts no tag, as in "a < b", is text.
          textUntilTag();
        }
      } else {
        textUntilTag();
      }
    }
    return std::move(document_);
  }

 private:
  bool startsWith(std::string_view prefix) const { return text_.substr(position_, prefix.size()) == prefix; }

  void skipPast(std::string_view end) {
    const std::size_t found = text_.find(end, position_);
    position_ = found == std::string_view::npos ? text_.size() : found + end.size();
  }

  HtmlNode& current() { return *open_.back(); }

  void addText(std::string text) {
    if (text.empty()) return;
    auto& children = current().children;
    // Neighbouring text is joined: "a < b" arrives as "a " and "< b" and becomes one node.
    if (!children.empty() && children.back().kind == HtmlNode::Kind::text) {
      children.back().text += text;
      return;
    }
    HtmlNode node;
    node.kind = HtmlNode::Kind::text;
    node.text = std::move(text);
    children.push_back(std::move(node));
  }

  void textUntilTag() {
    // The search starts one past the cursor because the character there can itself be a '<' taken
    // as text; otherwise the cursor would not move and run() would loop forever.
    std::size_t end = text_.find('<', position_ + 1);
    if (end == std::string_view::npos) end = text_.size();
    addText(decodeEntities(text_.substr(position_, end - position_)));
    position_ = end;
  }

  // Comments are kept as nodes of their own. An unclosed one takes the rest of the document.
  void comment() {
    const std::size_t start = position_ + 4;
    const std::size_t end = text_.find("-->", start);
    HtmlNode node;
    node.kind = HtmlNode::Kind::comment;
    node.text = std::string(text_.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    current().children.push_back(std::move(node));
    position_ = end == std::string_view::npos ? text_.size() : end + 3;
  }

  // Can return an empty name without moving the cursor, so a caller in a loop has to step on
  // itself.
  std::string readName() {
    const std::size_t start = position_;
    while (position_ < text_.size() && !isSpace(text_[position_]) && text_[position_] != '>' && text_[position_] != '/' &&
           text_[position_] != '=') {
      ++position_;
    }
    return lower(text_.substr(start, position_ - start));
  }

  void skipSpaces() {
    while (position_ < text_.size() && isSpace(text_[position_])) ++position_;
  }

  void startTag() {
    ++position_;  // '<'
    HtmlNode element;
    element.name = readName();
    bool selfClosing = false;
    while (position_ < text_.size()) {
      skipSpaces();
      if (position_ >= text_.size()) break;
      if (text_[position_] == '>') {
        ++position_;
        break;
      }
      // A slash between attributes makes an element of any name self-closing, so "<div/>" gets no
      // children.
      if (text_[position_] == '/') {
        selfClosing = true;
        ++position_;
        continue;
      }
      std::string name = readName();
      if (name.empty()) {
        ++position_;  // a stray character such as a lone '='
        continue;
      }
      skipSpaces();
      std::string value;
      if (position_ < text_.size() && text_[position_] == '=') {
        ++position_;
        skipSpaces();
        if (position_ < text_.size() && (text_[position_] == '"' || text_[position_] == '\'')) {
          const char quote = text_[position_++];
          const std::size_t end = text_.find(quote, position_);
          const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
          value = decodeEntities(text_.substr(position_, stop - position_));
          position_ = end == std::string_view::npos ? text_.size() : end + 1;
        } else {
          // An unquoted value ends only at a space or '>', so href=/a/b/ keeps its slashes and
          // does not make the element self-closing.
          const std::size_t start = position_;
          while (position_ < text_.size() && !isSpace(text_[position_]) && text_[position_] != '>') ++position_;
          value = decodeEntities(text_.substr(start, position_ - start));
        }
      }
      // An attribute without '=' gets an empty value. Duplicates are all kept, and attribute()
      // returns the first.
      element.attributes.emplace_back(std::move(name), std::move(value));
    }
    // Must come before current() is used below, since closing elements changes the parent of the
    // new one.
    closeImplied(element.name);
    const std::string name = element.name;
    if (isOneOf(name, kVoidElements) || selfClosing) {
      current().children.push_back(std::move(element));
      return;
    }
    if (isOneOf(name, kRawTextElements)) {
      // Everything up to the matching end tag is text, mark-up included.
      const std::string closing = "</" + name;
      std::size_t end = position_;
      // Skips end tags of other names: in a script that contains "</b>" the search goes on to
      // "</script", in any letter case. Without a match the text runs to the end of the document.
      while (true) {
        end = text_.find("</", end);
        if (end == std::string_view::npos || lower(text_.substr(end, closing.size())) == closing) break;
        end += 2;
      }
      const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
      HtmlNode content;
      content.kind = HtmlNode::Kind::text;
      content.text = name == "script" || name == "style" ? std::string(text_.substr(position_, stop - position_))
                                                          : decodeEntities(text_.substr(position_, stop - position_));
      if (!content.text.empty()) element.children.push_back(std::move(content));
      current().children.push_back(std::move(element));
      position_ = stop;
      // The element was never put on open_, so its end tag is consumed here and not by endTag().
      if (stop < text_.size()) skipPast(">");
      return;
    }
    // open_ also counts the document, so kMaxHtmlDepth elements may be open and the next one
    // throws. Void, self-closing and raw text elements have returned before this. The limit also
    // bounds the recursion in textContent().
    if (static_cast<int>(open_.size()) > kMaxHtmlDepth) {
      throw HtmlParseError("elements nested deeper than " + std::to_string(kMaxHtmlDepth) + " levels");
    }
    current().children.push_back(std::move(element));
    open_.push_back(&current().children.back());
  }

  // Closes the elements that a new `name` element ends by implication.
  void closeImplied(const std::string& name) {
    // Goes outwards from the innermost element and closes the first closable one with everything
    // inside it, unless a stopper comes first. In "<ul><li>a<li>b" the second item closes the
    // first and becomes its sibling; in "<ul><li>a<ul><li>b" the inner list stops the search and
    // the item nests.
    const auto closeInnermost = [&](std::initializer_list<std::string_view> closable,
                                    std::initializer_list<std::string_view> stoppers) {
      for (std::size_t i = open_.size(); i-- > 1;) {
        const std::string& openName = open_[i]->name;
        if (std::find(stoppers.begin(), stoppers.end(), openName) != stoppers.end()) return;
        if (std::find(closable.begin(), closable.end(), openName) != closable.end()) {
          open_.resize(i);
          return;
        }
      }
    };
    if (isOneOf(name, kClosesParagraph)) closeInnermost({"p"}, {"div", "section", "header", "footer", "td", "th", "li"});
    if (name == "li") closeInnermost({"li"}, {"ul", "ol"});
    if (name == "td" || name == "th") closeInnermost({"td", "th"}, {"tr", "table"});
    // A cell still open in the old row is closed with it, as cutting the stack drops everything
    // above the row.
    if (name == "tr") closeInnermost({"tr"}, {"table"});
  }

  // Closes the innermost element of that name and whatever is still open inside it: in
  // "<b><i>x</b>" the end tag closes both.
  void endTag() {
    position_ += 2;
    const std::string name = readName();
    skipPast(">");
    // A stray end tag (no such element open) is ignored.
    for (std::size_t i = open_.size(); i-- > 1;) {
      if (open_[i]->name == name) {
        open_.resize(i);
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
  HtmlNode document_;
  // The open elements, the document first. Pointers stay valid: a node's
  // children only grow while it is the innermost open element.
  std::vector<HtmlNode*> open_;
};

// Depth-first search in document order with its own stack: children are pushed in reverse, so the
// first is popped first. The root itself is not tested.
template <typename Match>
const HtmlNode* firstMatching(const HtmlNode& root, Match match) {
  std::vector<const HtmlNode*> pending;
  for (auto child = root.children.rbegin(); child != root.children.rend(); ++child) pending.push_back(&*child);
  while (!pending.empty()) {
    const HtmlNode* next = pending.back();
    pending.pop_back();
    if (next->isElement() && match(*next)) return next;
    for (auto child = next->children.rbegin(); child != next->children.rend(); ++child) pending.push_back(&*child);
  }
  return nullptr;
}

}  // namespace

// A missing attribute and an empty one both give "". The parser stores names in lower case, so the
// name asked for must be lower case too.
std::string HtmlNode::attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return value;
  }
  return {};
}

// Compares whole words, with case: class="note big" has "big" but not "bi". An empty name matches
// nothing.
bool HtmlNode::hasClass(std::string_view className) const {
  const std::string classes = attribute("class");
  std::size_t start = 0;
  while (start < classes.size()) {
    while (start < classes.size() && isSpace(classes[start])) ++start;
    std::size_t end = start;
    while (end < classes.size() && !isSpace(classes[end])) ++end;
    if (end > start && std::string_view(classes).substr(start, end - start) == className) return true;
    start = end;
  }
  return false;
}

// Joins the text of all descendants in document order, that of script and style elements included.
std::string HtmlNode::textContent() const {
  if (kind == Kind::text) return text;
  std::string result;
  for (const HtmlNode& child : children) {
    if (child.kind != Kind::comment) result += child.textContent();
  }
  return result;
}

HtmlNode parseHtml(std::string_view text) {
  // The parser works on single bytes. That is enough in valid UTF-8, where the ASCII mark-up
  // characters cannot occur inside a longer sequence.
  if (!base::isValidUtf8(text)) throw HtmlParseError("the document is not UTF-8 text");
  // A leading byte order mark would otherwise end up as text in the tree.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Parser(text).run();
}

const HtmlNode* firstHtmlElement(const HtmlNode& root, std::string_view elementName) {
  return firstMatching(root, [&](const HtmlNode& node) { return node.name == elementName; });
}

const HtmlNode* firstHtmlElementWithClass(const HtmlNode& root, std::string_view className) {
  return firstMatching(root, [&](const HtmlNode& node) { return node.hasClass(className); });
}

}  // namespace orvane::map
