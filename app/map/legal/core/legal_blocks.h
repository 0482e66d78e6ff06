#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/legal/core/html_document.h"

namespace orvane::map {

// A run of inline text with one look: bold and italic from strong/b and
// em/i, code in the monospace face, a link with its (trimmed) address; an
// empty address draws as a link and opens nothing. A line break is a run of
// its own.
struct LegalInlineRun {
  std::string text{};
  bool bold = false;
  bool italic = false;
  bool code = false;
  bool link = false;
  std::string href{};
  bool lineBreak = false;

  friend bool operator==(const LegalInlineRun&, const LegalInlineRun&) = default;
};
using LegalInline = std::vector<LegalInlineRun>;

// One cell row of a table: every row has the table's column count of cells.
struct LegalTableRow {
  bool header = false;  // every cell a th
  std::vector<LegalInline> cells{};

  friend bool operator==(const LegalTableRow&, const LegalTableRow&) = default;
};

// A block of a legal document as the page lays it out.
struct LegalBlock {
  enum class Kind { heading, paragraph, list, table, rule, callout, stack };

  Kind kind = Kind::paragraph;
  int level = 0;          // heading: 1..3
  bool muted = false;     // paragraph of class "muted"
  bool ordered = false;   // list: numbered
  LegalInline content{};  // heading, paragraph
  std::vector<LegalInline> items{};    // list items
  std::vector<LegalTableRow> rows{};   // table
  int columns = 0;                     // table
  std::vector<LegalBlock> children{};  // callout, stack

  friend bool operator==(const LegalBlock&, const LegalBlock&) = default;
};

// The part of a parsed document to show: the first ".wrap" element, else the
// body, else the whole document.
const HtmlNode& legalDocumentRoot(const HtmlNode& document);

// The document's title: the trimmed text of its first "title", else of its
// first "h1" when that is missing or empty; none when both are.
std::optional<std::string> legalDocumentTitle(const HtmlNode& document);

// The blocks of an element's child elements, in order (elements that give no
// block are skipped; text directly inside is not a block).
std::vector<LegalBlock> legalBlocksOf(const HtmlNode& element);

// The inline content of an element: runs of blank characters become one
// space, empty texts are dropped.
LegalInline legalInlineOf(const HtmlNode& element);

// A list item's marker: "•" for bulleted lists, "n." for numbered ones (from 1).
std::string legalListMarker(bool ordered, std::size_t index);

}  // namespace orvane::map
