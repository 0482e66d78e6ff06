/*
 * Tests the two steps that turn a legal text into content to draw. parseHtml builds a tree of
 * HtmlNode from markup that may be loosely written, and legalBlocksOf turns a root chosen from
 * that tree into blocks such as headings, lists, tables and callouts, with inline text as runs
 * that carry their looks and links. Sloppy or cut-off markup is repaired, while binary data and
 * too deep nesting throw HtmlParseError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/legal/core/html_document.h"
#include "map/legal/core/legal_blocks.h"

namespace orvane::map {
namespace {

using Kind = LegalBlock::Kind;

std::vector<LegalBlock> blocksOf(const std::string& html) {
  // Kept in a local while the blocks are built, since the root is looked up inside this tree.
  const HtmlNode document = parseHtml(html);
  return legalBlocksOf(legalDocumentRoot(document));
}

// Joins the runs into one string; a run marked as a line break counts as a newline and its own
// text is ignored.
std::string plain(const LegalInline& runs) {
  std::string text;
  for (const auto& run : runs) text += run.lineBreak ? "\n" : run.text;
  return text;
}

TEST(LegalDocumentRoot, ShowsTheWrapElseTheBody) {
  // One matching class among several is enough ("page wrap"), and the paragraph outside the div
  // must give no block.
  const HtmlNode wrapped = parseHtml(
      "<html><body><p>outside</p><div class='page wrap'><h2>Inside</h2></div></body></html>");
  const auto inside = legalBlocksOf(legalDocumentRoot(wrapped));
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].kind, Kind::heading);
  EXPECT_EQ(inside[0].level, 2);

  // Without a wrap the body is used, so the title in the head adds no third block.
  const auto body = blocksOf("<html><head><title>T</title></head><body><p>one</p><p>two</p></body></html>");
  EXPECT_EQ(body.size(), 2u);
}

TEST(LegalDocumentTitle, PrefersTitleThenH1) {
  struct Case {
    const char* html;
    std::optional<std::string> title;
  };
  // Titles are trimmed, and one made only of blanks counts as missing, so the second case falls
  // through to its h1.
  const std::vector<Case> cases = {
      {"<title> Policy </title><h1>Heading</h1>", "Policy"},
      {"<title>  </title><h1>\n  Heading\n</h1>", "Heading"},
      {"<body><h1>Only heading</h1></body>", "Only heading"},
      {"<body><p>none</p></body>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(legalDocumentTitle(parseHtml(c.html)), c.title) << c.html;
}

TEST(LegalInline, CollapsesBlanksAndKeepsInlineLooks) {
  const auto blocks = blocksOf(
      "<p>Two\n      words <strong>bold <em>both</em></strong> <code>x=1</code><br>next "
      "<a href='  https://example.org/a  '>link</a> <a href=''>dead</a><span>plain</span><!-- note --></p>");
  ASSERT_EQ(blocks.size(), 1u);
  const LegalInline& runs = blocks[0].content;
  // The newline and six spaces shrink to one blank, the br becomes a newline, and the comment adds
  // nothing. No blank is put between neighbouring elements, hence "deadplain".
  EXPECT_EQ(plain(runs), "Two words bold both x=1\nnext link deadplain");
  // Matches a run by its exact text. A miss records a failure and returns an empty run, so the
  // remaining checks still execute.
  const auto find = [&](const std::string& text) {
    for (const auto& run : runs) {
      if (run.text == text) return run;
    }
    ADD_FAILURE() << text;
    return LegalInlineRun{};
  };
  // The blank before "both" belongs to the bold run, so the text to look for ends in a space.
  EXPECT_TRUE(find("bold ").bold);
  EXPECT_TRUE(find("both").bold && find("both").italic);
  EXPECT_TRUE(find("x=1").code);
  EXPECT_EQ(find("link").href, "https://example.org/a");
  // An anchor with an empty address is still marked as a link; its href is simply empty.
  EXPECT_TRUE(find("dead").link);
  EXPECT_EQ(find("dead").href, "");
  EXPECT_FALSE(find("plain").link);
}

TEST(LegalBlocks, TurnsElementsIntoBlocks) {
  const auto blocks = blocksOf(
      "<body><h1>A</h1><h3>C</h3><p class='muted small'>m</p><ul><li>x</li><li>y</li></ul>"
      "<ol><li>1</li><li>2</li><li>3</li></ol><hr><div class='callout'><p>c</p></div>"
      "<section><p>s1</p><p>s2</p></section><div></div><blockquote>quoted</blockquote><span> </span>"
      "<table></table></body>");
  std::vector<Kind> kinds;
  for (const auto& block : blocks) kinds.push_back(block.kind);
  // The section with two paragraphs becomes a stack and the blockquote a paragraph. The empty div,
  // the blank span and the table without rows give no block, which leaves nine.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::heading, Kind::heading, Kind::paragraph, Kind::list, Kind::list,
                                      Kind::rule, Kind::callout, Kind::stack, Kind::paragraph}));
  EXPECT_TRUE(blocks[2].muted);
  EXPECT_FALSE(blocks[3].ordered);
  EXPECT_TRUE(blocks[4].ordered);
  EXPECT_EQ(blocks[4].items.size(), 3u);
  EXPECT_EQ(blocks[7].children.size(), 2u);
  EXPECT_EQ(plain(blocks[8].content), "quoted");
  // The index counts from zero, so 0 gives "1." and 2 gives "3."; unordered lists ignore it.
  EXPECT_EQ(legalListMarker(true, 0), "1.");
  EXPECT_EQ(legalListMarker(true, 2), "3.");
  EXPECT_EQ(legalListMarker(false, 5), "\u2022");
}

TEST(LegalBlocks, SquaresTablesToTheWidestRow) {
  const auto blocks = blocksOf(
      "<table><tr><th>Name</th><th>Use</th></tr><tr><td>only</td></tr><tr></tr>"
      "<tbody><tr><th>h</th><td>mixed</td></tr></tbody></table>");
  ASSERT_EQ(blocks.size(), 1u);
  const LegalBlock& table = blocks[0];
  EXPECT_EQ(table.columns, 2);
  // The row inside tbody follows the direct ones as the fourth. The widest row has two cells, so
  // "only" gains one empty cell and the empty row gains two.
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_TRUE(table.rows[0].header);
  EXPECT_FALSE(table.rows[1].header);
  EXPECT_EQ(table.rows[1].cells.size(), 2u);
  EXPECT_TRUE(table.rows[1].cells[1].empty());
  EXPECT_FALSE(table.rows[2].header);  // no cells: a row of empty cells
  EXPECT_EQ(table.rows[2].cells.size(), 2u);
  EXPECT_FALSE(table.rows[3].header);  // a th beside a td
}

TEST(ParseHtml, ReadsLooseMarkupLikeABrowser) {
  const HtmlNode document = parseHtml(
      "<!DOCTYPE html><P CLASS=intro>one<p>two<UL><li>a<li>b</ul><table><tr><td>1<td>2<tr><td>3</table>"
      "<script>if (a < b) { x = '</p>'; }</script>tail</p></div>");
  // No body element is made up for a fragment: the top-level nodes hang directly from the
  // document, which this pointer refers to.
  const HtmlNode* body = &document;
  ASSERT_EQ(body->children.size(), 6u);  // p, p, ul, table, script and the trailing text
  EXPECT_EQ(body->children[5].text, "tail");
  EXPECT_EQ(body->children[0].name, "p");
  EXPECT_TRUE(body->children[0].hasClass("intro"));
  // Only "two": the opening UL ended the paragraph, so the list is its sibling and not its child.
  EXPECT_EQ(body->children[1].textContent(), "two");
  EXPECT_EQ(body->children[2].children.size(), 2u);
  const HtmlNode* table = firstHtmlElement(document, "table");
  ASSERT_NE(table, nullptr);
  // The rows sit directly under the table, as no tbody is inserted; each open td or tr is closed
  // by the next one.
  EXPECT_EQ(table->children.size(), 2u);
  EXPECT_EQ(table->children[0].children.size(), 2u);
  const HtmlNode* script = firstHtmlElement(document, "script");
  ASSERT_NE(script, nullptr);
  // Script content is raw up to its end tag, so neither the "<" nor the quoted "</p>" is read as
  // markup.
  EXPECT_EQ(script->textContent(), "if (a < b) { x = '</p>'; }");
}

TEST(ParseHtml, DecodesCharacterReferences) {
  const HtmlNode document = parseHtml("<p>&amp;&lt;&#65;&#x42;&copy;&bogus; & &#0;</p>");
  // Decimal 65 is A and hexadecimal 42 is B. An unknown name and a lone ampersand stay as written,
  // and number 0 turns into the replacement character.
  EXPECT_EQ(document.children[0].textContent(), "&<AB\u00A9&bogus; & \uFFFD");
}

TEST(ParseHtml, RefusesWhatIsNoDocument) {
  std::string deep;
  // None of the divs is closed, so each one nests a level deeper, five past the limit.
  for (int i = 0; i < kMaxHtmlDepth + 5; ++i) deep += "<div>";
  EXPECT_THROW(parseHtml(deep), HtmlParseError);
  EXPECT_THROW(parseHtml(std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10)), HtmlParseError);
  EXPECT_NO_THROW(parseHtml(""));
  // Input that stops inside an attribute or right after "<" is loose markup, not an error.
  EXPECT_NO_THROW(parseHtml("<p unterminated='x"));
  EXPECT_NO_THROW(parseHtml("<"));
}

}  // namespace
}  // namespace orvane::map
