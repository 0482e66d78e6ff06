/*
 * Turns a parsed HTML tree into nested blocks holding flat runs of styled text.
 * legalDocumentRoot() finds the node to start from, and legalBlocksOf() passes the child elements
 * of a node to blockOf(), which picks a block kind by element name. For containers blockOf() calls
 * legalBlocksOf() again, so nesting in the HTML becomes nesting in the blocks' children. Text goes
 * through legalInlineOf(), whose helper appendInline() walks the inline elements and carries their
 * look down. Nothing is kept between calls.
 */
#include "map/legal/core/legal_blocks.h"

#include <algorithm>

#include "base/text_trim.h"

namespace orvane::map {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Shrinks blanks at the ends to one space instead of removing them: " a \n b " gives " a b ". That
// space separates neighbouring runs, as in "see <b>this</b>", where the first run stays "see ".
std::string collapsedBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (isBlank(c)) {
      if (!blank) out += ' ';
      blank = true;
    } else {
      out += c;
      blank = false;
    }
  }
  return out;
}

struct RunStyle {
  bool bold = false;
  bool italic = false;
  bool code = false;
  bool link = false;
  std::string href{};
};

// Appends depth first, so the runs keep document order. The style comes from the enclosing
// elements, and each child element works on its own copy: in "<b>x<i>y</i></b>z" x is bold, y bold
// and italic, z plain. Elements without a style of their own still pass their text on.
void appendInline(const HtmlNode& element, const RunStyle& style, LegalInline& runs) {
  for (const HtmlNode& child : element.children) {
    if (child.kind == HtmlNode::Kind::text) {
      std::string text = collapsedBlanks(child.text);
      if (text.empty()) continue;
      runs.push_back({std::move(text), style.bold, style.italic, style.code, style.link, style.href, false});
      continue;
    }
    if (!child.isElement()) continue;
    RunStyle inner = style;
    const std::string& name = child.name;
    if (name == "br") {
      runs.push_back({"", style.bold, style.italic, style.code, style.link, style.href, true});
      continue;
    }
    if (name == "strong" || name == "b") inner.bold = true;
    if (name == "em" || name == "i") inner.italic = true;
    if (name == "code") inner.code = true;
    if (name == "a") {
      inner.link = true;
      // attribute() returns a temporary string, so the trimmed view of it must be copied within
      // this same statement.
      inner.href = std::string(base::trimmedText(child.attribute("href")));
    }
    appendInline(child, inner, runs);
  }
}

LegalBlock table(const HtmlNode& element) {
  LegalBlock block;
  block.kind = LegalBlock::Kind::table;
  // Rows may sit in thead, tbody and tfoot or directly in the table.
  std::vector<const HtmlNode*> rows;
  for (const HtmlNode& child : element.children) {
    if (child.name == "tr") rows.push_back(&child);
    if (child.name == "thead" || child.name == "tbody" || child.name == "tfoot") {
      for (const HtmlNode& row : child.children) {
        if (row.name == "tr") rows.push_back(&row);
      }
    }
  }
  for (const HtmlNode* row : rows) {
    LegalTableRow cells;
    bool allHeader = true;
    for (const HtmlNode& cell : row->children) {
      if (cell.name != "td" && cell.name != "th") continue;
      allHeader = allHeader && cell.name == "th";
      cells.cells.push_back(legalInlineOf(cell));
    }
    // A row without cells is not a header, although allHeader is still true for it.
    cells.header = !cells.cells.empty() && allHeader;
    block.columns = std::max(block.columns, static_cast<int>(cells.cells.size()));
    block.rows.push_back(std::move(cells));
  }
  // Short rows are padded with empty cells once the widest row is known: rows of 3 and 2 cells
  // both end with 3. LegalTableView indexes every row up to the column count and relies on this.
  for (LegalTableRow& row : block.rows) row.cells.resize(static_cast<std::size_t>(block.columns));
  return block;
}

// Gives no value for elements that would draw nothing: a table without cells, a plain container
// without blocks, or an unknown element with blank text. Headings, paragraphs, lists and callouts
// are kept even when empty.
std::optional<LegalBlock> blockOf(const HtmlNode& element) {
  const std::string& name = element.name;
  LegalBlock block;
  if (name == "h1" || name == "h2" || name == "h3") {
    block.kind = LegalBlock::Kind::heading;
    // The name is h1, h2 or h3 here, so its second character is the level: '2' - '0' is 2.
    block.level = name[1] - '0';
    block.content = legalInlineOf(element);
    return block;
  }
  if (name == "p") {
    block.kind = LegalBlock::Kind::paragraph;
    block.muted = element.hasClass("muted");
    block.content = legalInlineOf(element);
    return block;
  }
  if (name == "ul" || name == "ol") {
    block.kind = LegalBlock::Kind::list;
    block.ordered = name == "ol";
    for (const HtmlNode& item : element.children) {
      if (item.name == "li") block.items.push_back(legalInlineOf(item));
    }
    return block;
  }
  if (name == "table") {
    block = table(element);
    if (block.rows.empty() || block.columns == 0) return std::nullopt;
    return block;
  }
  if (name == "hr") {
    block.kind = LegalBlock::Kind::rule;
    return block;
  }
  if (name == "header" || name == "footer" || name == "section" || name == "div") {
    block.children = legalBlocksOf(element);
    if (element.hasClass("callout")) {
      block.kind = LegalBlock::Kind::callout;
      return block;
    }
    if (block.children.empty()) return std::nullopt;
    block.kind = LegalBlock::Kind::stack;
    return block;
  }
  // Other elements, such as a link placed directly in a section, become an ordinary paragraph so
  // that their text is not lost.
  if (base::trimmedText(element.textContent()).empty()) return std::nullopt;
  block.kind = LegalBlock::Kind::paragraph;
  block.content = legalInlineOf(element);
  return block;
}

}  // namespace

// The result refers into the given document, which must outlive it.
const HtmlNode& legalDocumentRoot(const HtmlNode& document) {
  if (const HtmlNode* wrap = firstHtmlElementWithClass(document, "wrap")) return *wrap;
  if (const HtmlNode* body = firstHtmlElement(document, "body")) return *body;
  return document;
}

std::optional<std::string> legalDocumentTitle(const HtmlNode& document) {
  for (const char* name : {"title", "h1"}) {
    if (const HtmlNode* element = firstHtmlElement(document, name)) {
      const std::string text = element->textContent();
      // The view points into text, so text has to stay a named local while it is used.
      const std::string_view trimmed = base::trimmedText(text);
      if (!trimmed.empty()) return collapsedBlanks(std::string(trimmed));
    }
  }
  return std::nullopt;
}

std::vector<LegalBlock> legalBlocksOf(const HtmlNode& element) {
  std::vector<LegalBlock> blocks;
  for (const HtmlNode& child : element.children) {
    if (!child.isElement()) continue;
    if (auto block = blockOf(child)) blocks.push_back(std::move(*block));
  }
  return blocks;
}

LegalInline legalInlineOf(const HtmlNode& element) {
  LegalInline runs;
  appendInline(element, {}, runs);
  return runs;
}

// The index counts from 0, so index 0 of an ordered list gives "1.".
std::string legalListMarker(bool ordered, std::size_t index) {
  return ordered ? std::to_string(index + 1) + "." : std::string("\u2022");
}

}  // namespace orvane::map
